// Bridge swings of one segment.
#include "game/core/path_controller.h"

#include "game/core/game_manager.h"
#include "game/core/player_controller.h"

namespace quintara {
namespace {
constexpr std::string_view BRIDGE = "Bridge";
}

void PathController::GetFirstRotation() {
  listRotation.clear();
  turn = 1;
  for (engine::GameObject* child : GetTransform().Children()) {
    if (child->CompareTag(BRIDGE)) listRotation.push_back(child->transform.EulerAngles());
  }
}

void PathController::ResetRotation() {
  size_t k = 0;
  for (engine::GameObject* child : GetTransform().Children()) {
    if (!child->CompareTag(BRIDGE)) continue;
    if (k < listRotation.size()) child->transform.SetEulerAngles(listRotation[k]);
    ++k;
  }
  turn = 1;
}

void PathController::RotateBridges() {
  turn = -turn;
  // The ball is told once, before the first bridge's swing takes its first step; the swings of
  // one tap all take the same length.
  bool told = false;
  float swingTime = 0.0f;
  for (engine::GameObject* child : GetTransform().Children()) {
    if (!child->CompareTag(BRIDGE)) continue;
    if (!told && Object().ActiveInHierarchy()) {
      if (!StartSwing(swingTime)) {
        engine::log::Error("bridge swing: no game controller or ball in the scene");
        return;
      }
      told = true;
    }
    StartRoutine(DoRotate(engine::ObjectRef(child), turn, swingTime));
  }
}

// The swing's own state is what lives across its frames, so it stays small; the controller and the
// ball are looked up at its end only.
engine::Routine PathController::DoRotate(engine::ObjectRef bridge, int swingTurn, float swingTime) {
  engine::GameObject* swung = bridge.Get();
  if (swung == nullptr) co_return;
  const engine::Time& time = GetWorld().GetTime();
  const engine::Vec3 start = swung->transform.EulerAngles();
  const engine::Vec3 end = start + engine::Vec3(0, swingTurn < 0 ? 90.0f : -90.0f, 0);
  float t = 0.0f;
  while (t < swingTime) {
    t += time.deltaTime;
    swung->transform.SetEulerAngles(start + (end - start) * std::min(t / swingTime, 1.0f));
    co_await engine::NextFrame{};
    // The bridge may have gone while this waited; the segment going stops this routine.
    swung = bridge.Get();
    if (swung == nullptr) co_return;
  }
  EndSwing();
}

bool PathController::StartSwing(float& swingTime) {
  GameManager* gm = gameManager.Get();
  if (gm == nullptr) {
    if (engine::GameObject* controller = GetWorld().FindWithTag("GameController")) {
      gameManager = controller->GetComponent<GameManager>();
      gm = gameManager.Get();
    }
  }
  PlayerController* ball = gm != nullptr ? gm->playerController.Get() : nullptr;
  if (ball == nullptr) return false;
  ball->disableCheckGameOver = true;
  // Read once: the swings keep the length they started with.
  swingTime = gm->rotateBridgeTime;
  return true;
}

// The ball may tap again once the swing is over, if the controller and the ball are still there.
void PathController::EndSwing() {
  GameManager* gm = gameManager.Get();
  PlayerController* ball = gm != nullptr ? gm->playerController.Get() : nullptr;
  if (ball == nullptr) return;
  ball->touchDisable = false;
  ball->disableCheckGameOver = false;
}

}  // namespace quintara
