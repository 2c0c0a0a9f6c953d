// Tap to start, tap to restart: the run's flow without menus.
#include "game/ui/ui_manager.h"

#include "game/core/game_manager.h"

namespace quintara {

void UIManager::OnEnable() {
  GameManager::NewGameEvent.Add(this, [this](GameEvent e) {
    if (e == GameEvent::Start) phase_ = Phase::Running;
    if (e == GameEvent::GameOver) phase_ = Phase::Over;
  });
}

void UIManager::OnDisable() { GameManager::NewGameEvent.Remove(this); }

void UIManager::Update() {
  const engine::Input& input = GetWorld().GetInput();
  GameManager* gm = GameManager::Instance;
  if (gm == nullptr || !input.PointerDown() || input.PointerOverUI()) return;
  if (phase_ == Phase::Waiting) {
    gm->StartGame(startMode);
  } else if (phase_ == Phase::Over) {
    phase_ = Phase::Restarting;
    gm->RestartGame(0.2f);
  }
}

}  // namespace quintara
