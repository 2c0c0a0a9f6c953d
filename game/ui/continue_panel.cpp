// The continue offer's price and countdown.
#include "game/ui/continue_panel.h"

#include <cmath>

#include "game/core/game_manager.h"
#include "game/ui/label_text.h"
#include "game/ui/ui_manager.h"

namespace quintara {

// Showing the panel starts a countdown routine and writes the price; hiding it stops both the
// routine and the listening. If the count runs out, the routine hides the offer and ends the run,
// while a game over from elsewhere stops it first.
void ContinuePanel::OnEnable() {
  newGameEvent_ = GameManager::NewGameEvent(GetWorld()).Add([this](GameEvent e) {
    if (e == GameEvent::GameOver) countDown_.Stop();
  });
  countDown_ = StartRoutine(CRCountDown());
  const GameManager* game = GameManager::Instance(GetWorld());
  // Widened before multiplying, so the product is computed in long long.
  SetLabelNumber(RecoverCoinText.Get(), static_cast<long long>(game != nullptr ? game->gameOverCount : 0) *
                                            UIManager::CONTINUE_PRICE_PER_FALL);
}

void ContinuePanel::OnDisable() {
  newGameEvent_.Reset();
  countDown_.Stop();
}

engine::Routine ContinuePanel::CRCountDown() {
  engine::World& world = GetWorld();
  float t = COUNT_DOWN_SECONDS;
  do {
    // "6" on the first frame, then 5 down to 1.
    SetLabelNumber(countDownText.Get(), static_cast<long long>(std::floor(t)) + 1);
    t -= world.GetTime().deltaTime;
    co_await engine::NextFrame{};
  } while (t > 0.0f);
  if (UIManager* ui = UIManager::Instance(world)) {
    if (engine::GameObject* panel = ui->continueLostGame.Get()) panel->SetActive(false);
  }
  if (GameManager* game = GameManager::Instance(world)) game->GameOver();
}

}  // namespace quintara
