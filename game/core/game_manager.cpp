// The game flow half of GameManager: runs, falls, continues, game over, restart, colour theme.
#include "game/core/game_manager.h"

#include <optional>

#include "engine/render/mesh_renderer.h"
#include "game/characters/character_manager.h"
#include "game/core/path_palette.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/cross_promotion_manager.h"
#include "game/services/haptics.h"
#include "game/services/leaderboards_manager.h"
#include "game/settings/player_settings.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_manager.h"

namespace quintara {
namespace {

// The theme colour the path last reached, which a reload of the scene starts from.
struct ThemeColour final : engine::WorldExtension {
  explicit ThemeColour(engine::World& /*world*/) {}
  // Empty until a game manager of this world first sets a theme. It belongs to the world, not to
  // the manager, and so outlives a scene load.
  std::optional<engine::Color> color;
};

}  // namespace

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
  settingsChanged_ = PlayerSettings::Of(GetWorld()).Changed.Add([this] {
    // Other settings raise the same event. Without this test each of them would throw the theme
    // back to its first colour.
    if (PlayerSettings::Of(GetWorld()).Vision() != vision_) ApplyVision();
  });
}

void GameManager::OnDisable() {
  playerFall_.Reset();
  scoreUpdated_.Reset();
  popupExit_.Reset();
  settingsChanged_.Reset();
}

void GameManager::Start() {
  if (ScoreManager* score = ScoreManager::Instance(GetWorld())) score->Reset();
  SetUpPath();
  // The path has its colours before the first frame: those it last reached, or the theme's first.
  if (const std::optional<engine::Color> reached = GetWorld().Extension<ThemeColour>().color) {
    // ColourGems picks its palette by vision_, so this is read first; ApplyVision does the same on
    // the other branch.
    vision_ = PlayerSettings::Of(GetWorld()).Vision();
    currentColor = *reached;
    ApplyColor(currentColor);
    ColourGems();
  } else {
    ApplyVision();
  }
  if (PlayerController* ball = playerController.Get()) {
    newPath_ = ball->NewPath.Add([this](int obj) { OnNewPath(obj); });
  }
  pathLen = static_cast<int>(pathArray.size());
}

// A mode sets the ball's speed and how far into pathArray the straight segments are drawn from:
// the easiest keeps to the front of the array, the other two use its whole length. A number
// outside 0 to 2 changes neither and sends no ad event, yet the run still starts.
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

// A continue is offered only while a video is flagged as available and gameOverCount is 0, 1 or 2.
// The run then stays open: GameOver is not raised here, and either RecoverLostGame or GameOver has
// to follow. In the other cases the run ends at once.
void GameManager::PlayerController_PlayerFall() {
  Vibrate(GetWorld(), Haptic::Fall);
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
  // The time scale belongs to the world and would outlast this scene, so a run that ends slowed or
  // frozen must not leave it so.
  GetWorld().GetTime().timeScale = 1.0f;
}

void GameManager::RecoverLostGame() {
  if (PlayerController* ball = playerController.Get()) ball->BackToLastPlane();
}

void GameManager::RestartGame(float delay) { StartRoutine(CRRestart(delay)); }

// Loading the active scene again builds a new path and a new manager. The theme colour is kept in
// the world's ThemeColour, so the new path starts in the colour this one reached.
engine::Routine GameManager::CRRestart(float delay) {
  co_await engine::WaitSeconds{delay};
  engine::World& world = GetWorld();
  world.LoadScene(world.ActiveSceneName());
}

void GameManager::ScoreManager_ScoreUpdated(int currentScore) {
  // Matches 10, 20, 30 and so on, and also 0 if that score is announced.
  if (currentScore % 10 == 0) StartRoutine(ChangeColor());
}

void GameManager::CrossPromotionManager_PopupExit() {
  engine::log::Info("POPUP EXIT");
  if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance(GetWorld())) leaderboards->JustLogin();
}

// Blends the path to a new theme colour over one second of game time, one step a frame. The target
// depends on the clock: the gradient is swept in 5 seconds and back in the next 5, so at 7 seconds
// 1.4 folds back to 0.6.
engine::Routine GameManager::ChangeColor() {
  engine::World& world = GetWorld();
  const engine::Color from = currentColor;
  const engine::Color to = gradient.Evaluate(engine::PingPong(static_cast<float>(world.GetTime().time) / 5.0f, 1.0f));
  const float total = 1.0f;
  float elapsed = 0.0f;
  // Both take the target before the blend begins. A later change then starts from this target, and
  // a restart in the middle of the blend opens with the full colour, not a mixture.
  currentColor = to;
  world.Extension<ThemeColour>().color = to;
  while (elapsed < total) {
    elapsed += world.GetTime().deltaTime;
    // The last step is the target itself: a blend at 1 rounds a hair off it.
    ApplyColor(elapsed >= total ? to : engine::Lerp(from, to, elapsed / total));
    co_await engine::NextFrame{};
  }
}

void GameManager::ApplyColor(const engine::Color& c) {
  // The ball as the player chose it; before a catalogue is there, as the scene dressed it.
  engine::MaterialPtr ball;
  if (const CharacterManager* characters = CharacterManager::Instance(GetWorld())) {
    ball = characters->GetCurrentCharacterMaterial();
  }
  if (const PlayerController* player = playerController.Get(); !ball && player != nullptr) {
    if (const auto* renderer = player->Object().GetComponent<engine::MeshRenderer>()) ball = renderer->SharedMaterial();
  }
  // With no material from either source the ball counts as white, so the shades can still be
  // worked out.
  const engine::Color seenBall =
      ball ? SeenFromAbove(ball->GetColor(), ball->Emission(), topLight) : engine::Color(1.0f);
  const PathShades shades = ShadePath(c, seenBall);
  // Drawn in their shade from above; the sides, lit less, keep the pieces' depth.
  const auto unlit = [this](const engine::Color& seen) {
    // The light multiplies the material's colour, so dividing by it first makes an upward face
    // show the wanted shade: 0.6 under a topLight of 1.5 is stored as 0.4. topLight must not be 0.
    return engine::Color(seen.r / topLight, seen.g / topLight, seen.b / topLight, 1.0f);
  };
  if (planeMaterial) {
    planeMaterial->SetColor(unlit(shades.plane));
    // Emission would be added on top of the lit colour and shift the plane off its shade.
    planeMaterial->SetColor(engine::Material::EMISSION_COLOR, {0.0f, 0.0f, 0.0f, 1.0f});
  }
  if (bridgeMaterial) bridgeMaterial->SetColor(unlit(shades.bridge));
  // Kept for AccentColor, so screens that ask later get the accent that matches the path.
  accentColor_ = shades.accent;
  if (UIManager* ui = uIManager.Get()) {
    if (engine::Image* image = ui->continueByAdImage.Get()) image->color = accentColor_;
  }
}

// The order counts: vision_ selects the palette, the palette gives the gradient, and the gradient
// gives the colour that is applied. Storing that colour in ThemeColour keeps a later reload from
// bringing back one of the former palette.
void GameManager::ApplyVision() {
  vision_ = PlayerSettings::Of(GetWorld()).Vision();
  gradient = PaletteFor(vision_).theme;
  currentColor = gradient.Evaluate(0.0f);
  GetWorld().Extension<ThemeColour>().color = currentColor;
  ApplyColor(currentColor);
  ColourGems();
}

// Uses vision_ as it stands, so callers set it beforehand. Without a gem material the gems stay as
// the scene dressed them.
void GameManager::ColourGems() {
  if (!gemMaterial) return;
  const VisionPalette& palette = PaletteFor(vision_);
  gemMaterial->SetColor(palette.gem);
  gemMaterial->SetColor(engine::Material::EMISSION_COLOR, palette.gemEmission);
}

}  // namespace quintara
