// The game flow half of GameManager: runs, falls, continues, game over, restart, colour theme.
#include "game/core/game_manager.h"

#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/cross_promotion_manager.h"
#include "game/services/leaderboards_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_manager.h"

namespace quintara {

GameManager* GameManager::Instance(engine::World& world) { return WorldInstance<GameManager>::Get(world); }

void GameManager::OnCreate() { WorldInstance<GameManager>::Set(GetWorld(), this); }

void GameManager::OnDestroy() {
  WorldInstance<GameManager>::Clear(GetWorld(), this);
  newPath_.Reset();
}

void GameManager::OnEnable() {
  playerFall_ = PlayerController::PlayerFall(GetWorld()).Add([this] { PlayerController_PlayerFall(); });
  scoreUpdated_ = ScoreManager::ScoreUpdated(GetWorld()).Add([this](int score) { ScoreManager_ScoreUpdated(score); });
  popupExit_ = CrossPromotionManager::PopupExit(GetWorld()).Add([this] { CrossPromotionManager_PopupExit(); });
}

void GameManager::OnDisable() {
  playerFall_.Reset();
  scoreUpdated_.Reset();
  popupExit_.Reset();
}

void GameManager::Start() {
  if (ScoreManager* score = ScoreManager::Instance(GetWorld())) score->Reset();
  SetUpPath();
  if (bridgeMaterial) currentColor = bridgeMaterial->GetColor();
  if (PlayerController* ball = playerController.Get()) {
    newPath_ = ball->NewPath.Add([this](int obj) { OnNewPath(obj); });
  }
  pathLen = static_cast<int>(pathArray.size());
}

void GameManager::StartGame(int _gameMode) {
  gameMode = static_cast<GameMode>(_gameMode);
  PlayerController* ball = playerController.Get();
  const char* event = nullptr;
  switch (_gameMode) {
    case 0:
      pathLen = 10;
      if (ball != nullptr) ball->speed = 9;
      event = AdManager::LEVEL_1;
      break;
    case 1:
      pathLen = static_cast<int>(pathArray.size());
      if (ball != nullptr) ball->speed = 11;
      event = AdManager::LEVEL_2;
      break;
    case 2:
      pathLen = static_cast<int>(pathArray.size());
      if (ball != nullptr) ball->speed = 13;
      event = AdManager::LEVEL_3;
      break;
    default:
      break;
  }
  if (event != nullptr) AdManager::GetInstance(GetWorld()).UserCustomEvent(event);
  NewGameEvent(GetWorld()).Raise(GameEvent::Start);
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->PlayMusic(sound->background, true);
}

void GameManager::PlayerController_PlayerFall() {
  if (SoundManager* sound = SoundManager::Instance(GetWorld())) sound->StopMusic();
  if (AdManager::GetInstance(GetWorld()).IsVideoFlag() && gameOverCount < 3) {
    NewGameEvent(GetWorld()).Raise(GameEvent::PreGameOver);
    if (UIManager* ui = uIManager.Get()) ui->ShowContinueLostGameUI();
    return;
  }
  GameOver();
}

void GameManager::GameOver() {
  NewGameEvent(GetWorld()).Raise(GameEvent::GameOver);
  GetWorld().GetTime().timeScale = 1.0f;
}

void GameManager::RecoverLostGame() {
  if (PlayerController* ball = playerController.Get()) ball->BackToLastPlane();
}

void GameManager::RestartGame(float delay) { StartRoutine(CRRestart(delay)); }

engine::Routine GameManager::CRRestart(float delay) {
  co_await engine::WaitSeconds{delay};
  engine::World& world = GetWorld();
  world.LoadScene(world.ActiveSceneName());
}

void GameManager::ScoreManager_ScoreUpdated(int currentScore) {
  if (currentScore % 10 == 0) StartRoutine(ChangeColor());
}

void GameManager::CrossPromotionManager_PopupExit() {
  engine::log::Info("POPUP EXIT");
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance(GetWorld())) leaderboards->JustLogin();
}

engine::Routine GameManager::ChangeColor() {
  engine::World& world = GetWorld();
  const engine::Color from = currentColor;
  const engine::Color to = gradient.Evaluate(engine::PingPong(static_cast<float>(world.GetTime().time) / 5.0f, 1.0f));
  const float total = 1.0f;
  float elapsed = 0.0f;
  currentColor = to;
  while (elapsed < total) {
    elapsed += world.GetTime().deltaTime;
    // The last step is the target itself: a blend at 1 rounds a hair off it.
    ApplyColor(elapsed >= total ? to : engine::Lerp(from, to, elapsed / total));
    co_await engine::NextFrame{};
  }
}

void GameManager::ApplyColor(const engine::Color& c) {
  if (planeMaterial) planeMaterial->SetColor(engine::Material::EMISSION_COLOR, c);
  if (bridgeMaterial) bridgeMaterial->SetColor(c);
  if (UIManager* ui = uIManager.Get()) {
    if (engine::Image* image = ui->continueByAdImage.Get()) image->color = c;
  }
}

}  // namespace quintara
