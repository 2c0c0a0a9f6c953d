// The ball: rolls by itself along the piece under it, attaches to each new plane or bridge and
// centres itself on it, scores on every new bridge, reports every new segment, turns the bridges
// on a tap, collects gems, and falls where there is no ground.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "engine/physics/raycast.h"
#include "game/core/game_event.h"

namespace quintara {

class GameManager;
class CameraController;

struct Ray {
  engine::Vec3 origin{0.0f};
  engine::Vec3 direction{0.0f};
};

class PlayerController final : public engine::ComponentOf<PlayerController> {
 public:
  static constexpr float RAY_LENGTH = 2.0f;
  static constexpr float SPIN_DEGREES_PER_SECOND = 550.0f;

  engine::Ref<GameManager> gameManager;
  engine::Ref<CameraController> cameraController;
  engine::Vec3 movingDirection{1, 0, 0};
  bool isRunning = false;
  bool touchDisable = false;          // from a tap until the bridges' swing ends
  bool disableCheckGameOver = false;  // while bridges swing: no fall
  float speed = 9.0f;
  engine::ObjectRef previousPlane;
  engine::ObjectRef previousBridge;
  Ray rayCheckObject;
  engine::RaycastHit hit;
  bool isFixingPosition = false;
  engine::RoutineHandle fallingRoutine;
  int CurrentPath = 0;  // identity of the segment the ball was last found on

  static inline engine::WorldEvent<> PlayerFall{"PlayerFall handler"};
  engine::Event<int> NewPath{"NewPath handler"};  // argument: the segment the ball left (0 at the first contact)

  void GameManager_NewGameEvent(GameEvent e);
  void BackToLastPlane();
  void FixedRotation();
  engine::Routine FixedPosition(float time, float startZ, float endZ);
  engine::Routine PlayerFalling();
  void AddGem(int count);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Volume& other) override;

 private:
  void DevelopmentKeys();
  bool CastDown(const engine::Vec3& from);
  engine::Connection newGameEvent_;  // held while active
};

}  // namespace quintara
