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
  for (engine::GameObject* child : GetTransform().Children()) {
    if (child->CompareTag(BRIDGE)) StartRoutine(DoRotate(engine::ObjectRef(child), turn));
  }
}

engine::Routine PathController::DoRotate(engine::ObjectRef bridge, int swingTurn) {
  if (!gameManager) {
    if (engine::GameObject* controller = GetWorld().FindWithTag("GameController")) {
      gameManager = controller->GetComponent<GameManager>();
    }
  }
  GameManager* gm = gameManager.Get();
  engine::GameObject* swung = bridge.Get();
  if (gm == nullptr || !gm->playerController || swung == nullptr) {
    engine::log::Error("bridge swing: no game controller or ball in the scene");
    co_return;
  }
  gm->playerController->disableCheckGameOver = true;
  const engine::Vec3 start = swung->transform.EulerAngles();
  const engine::Vec3 end = start + engine::Vec3(0, swingTurn < 0 ? 90.0f : -90.0f, 0);
  float t = 0.0f;
  while (t < gm->rotateBridgeTime) {
    t += GetWorld().GetTime().deltaTime;
    swung->transform.SetEulerAngles(start + (end - start) * std::min(t / gm->rotateBridgeTime, 1.0f));
    co_await engine::NextFrame{};
    // Either may have gone while this waited.
    gm = gameManager.Get();
    swung = bridge.Get();
    if (gm == nullptr || !gm->playerController || swung == nullptr) co_return;
  }
  gm->playerController->touchDisable = false;
  gm->playerController->disableCheckGameOver = false;
}

}  // namespace quintara
