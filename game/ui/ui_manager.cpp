// Tap to start, tap to restart: the run's flow without menus.
#include "game/ui/ui_manager.h"

#include "game/core/game_manager.h"
#include "game/core/score_manager.h"

namespace quintara {

void UIManager::OnEnable() {
  newGameEvent_ = GameManager::NewGameEvent.Add([this](GameEvent e) {
    if (e == GameEvent::Start) phase_ = Phase::Running, ShowHint("");
    if (e == GameEvent::GameOver) phase_ = Phase::Over, ShowHint("TAP TO PLAY AGAIN");
  });
  scoreUpdated_ = ScoreManager::ScoreUpdated.Add([this](int score) {
    if (engine::Text* label = scoreText.Get()) label->text = std::to_string(score);
  });
}

void UIManager::OnDisable() {
  newGameEvent_.Reset();
  scoreUpdated_.Reset();
}

void UIManager::ShowHint(const char* hint) {
  if (engine::Text* label = hintText.Get()) label->text = hint;
}

void UIManager::Update() {
  const engine::Input& input = GetWorld().GetInput();
  GameManager* gm = GameManager::Instance(GetWorld());
  if (gm == nullptr || !input.PointerDown() || input.PointerOverUI()) return;
  if (phase_ == Phase::Waiting) {
    gm->StartGame(startMode);
  } else if (phase_ == Phase::Over) {
    phase_ = Phase::Restarting;
    gm->RestartGame(0.2f);
  }
}

}  // namespace quintara
