// The hub of the main scene, in two halves: the game flow (runs in a mode, falls, continues, game
// over, restart, colour theme: game_manager.cpp) and the path generator (pools, segments, gems,
// recycling: path_generation.cpp).
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "engine/render/material.h"
#include "game/core/colour_vision.h"
#include "game/core/game_event.h"
#include "game/foundation/world_instance.h"

namespace quintara {

class UIManager;
class PlayerController;

class GameManager final : public engine::ComponentOf<GameManager> {
 public:
  // The world's game manager; null when its scene is not loaded.
  static GameManager* Instance(engine::World& world);
  // Raised at run start, before a continue offer and at game over.
  static inline engine::WorldEvent<GameEvent> NewGameEvent{"NewGameEvent handler"};

  // Values set by the scene.
  int initialPath = 0;
  int minPathNumber = 0;
  int maxPathNumber = 0;
  float rotateBridgeTime = 0.0f;
  float gemFrequency = 0.0f;
  engine::Ref<UIManager> uIManager;
  engine::Ref<PlayerController> playerController;
  engine::ObjectRef turnLeftPathManager;
  engine::ObjectRef turnRightPathManager;
  engine::ObjectRef gemTemplate;
  engine::ObjectRef firstPath;
  std::vector<engine::ObjectRef> pathArray;
  std::vector<engine::ObjectRef> turnLeftPathArray;
  std::vector<engine::ObjectRef> turnRightPathArray;
  int gameOverCount = 0;  // falls since the scene was loaded
  engine::MaterialPtr planeMaterial;
  engine::MaterialPtr bridgeMaterial;
  engine::MaterialPtr gemMaterial;  // takes the gems' colour of the player's colour vision
  engine::Gradient gradient;        // the theme of the player's colour vision (path_palette.h)
  float topLight = 1.0f;            // the light an upward face gets, ambient and direct

  // Path state.
  std::vector<engine::ObjectRef> listPath;  // live segments, oldest first
  std::vector<engine::Vec3> listGemPosition;
  engine::Vec3 planeSize{0.0f};
  engine::Vec3 nextPathPosition{0.0f};
  engine::Vec3 fixedPosition{0.0f};
  engine::Vec3 pathCreationDirection{0.0f};
  engine::Vec3 pathCreationRotation{0.0f};
  int turnPathNumberPooled = 0;
  int gemsPoolCount = 0;
  int pathNumber = 0;
  int pathCounter = 0;
  int turn = 1;
  int pathsMissed = 0;
  engine::Color currentColor{0.0f};
  GameMode gameMode = GameMode::Simple;
  int pathLen = 16;

  // Game flow.
  void StartGame(int _gameMode);
  void GameOver();
  void RecoverLostGame();
  void RestartGame(float delay);

  // Path generation.
  void RotateAllBridge();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  // Segments laid since the scene was loaded (for the headless summary).
  int SegmentsLaid() const { return segmentsLaid_; }
  // The theme colour for the screens' main actions, as the path shows it now.
  engine::Color AccentColor() const { return accentColor_; }

 private:
  void PlayerController_PlayerFall();
  void ScoreManager_ScoreUpdated(int currentScore);
  void CrossPromotionManager_PopupExit();
  engine::Routine CRRestart(float delay);
  engine::Routine ChangeColor();
  // The planes and bridges in the shades of theme colour `c` around the ball, the accent with them.
  void ApplyColor(const engine::Color& c);
  // The palette of the player's colour vision: the theme from its first colour, the gems.
  void ApplyVision();
  void ColourGems();

  void SetUpPath();
  void CRPrepareGame();
  void CreatePath();
  engine::GameObject* GetTurnLeftPath();
  engine::GameObject* GetTurnRightPath();
  engine::GameObject* GetTurnPath(const engine::ObjectRef& holder);
  engine::GameObject* GetGem();
  void CreateGem(engine::GameObject& path);
  // A segment just made or taken from its pool: its bridges' rotations recorded, its controller told.
  void Prepare(engine::GameObject& segment);
  engine::GameObject* LastPlaneOfPath(engine::GameObject& path) const;
  void OnNewPath(int obj);
  void PlaceAfter(engine::GameObject& segment);

  int segmentsLaid_ = 0;
  engine::Color accentColor_{1.0f};
  ColourVision vision_ = ColourVision::Typical;  // of the palette in use
  // Held while active.
  engine::Connection playerFall_;
  engine::Connection scoreUpdated_;
  engine::Connection popupExit_;
  engine::Connection settingsChanged_;
  // The ball's segments reach the path generator from the first frame until this is destroyed,
  // disabled or not.
  engine::Connection newPath_;
};

}  // namespace quintara
