// Camera follow with a critically damped spring.
#include "game/core/camera_controller.h"

#include "game/core/player_controller.h"
#include "game/settings/player_settings.h"

namespace quintara {

// Holds the camera at a fixed x and z offset from the ball while keeping its own height. Start
// measures the offset from where the scene placed both, so neither may have moved by then; Update
// eases towards ball plus offset each frame, and ResetPosition goes there in one step.
void CameraController::Start() {
  PlayerController* ball = playerController.Get();
  if (ball == nullptr) {
    engine::log::Error("camera: no ball to follow");
    return;
  }
  const engine::Vec3 camera = GetTransform().Position();
  const engine::Vec3 target = ball->GetTransform().Position();
  firstXDistance = camera.x - target.x;
  firstZDistance = camera.z - target.z;
}

void CameraController::Update() {
  PlayerController* ball = playerController.Get();
  // The view stands still while the ball is not running, so it does not chase a fall.
  if (ball == nullptr || !ball->isRunning) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 position = t.Position();
  const engine::Vec3 b = ball->GetTransform().Position();
  const engine::Vec3 target(b.x + firstXDistance, position.y, b.z + firstZDistance);
  // With reduced motion the view keeps exactly with the ball: no easing after a turn.
  if (PlayerSettings::Of(GetWorld()).ReducedMotion()) {
    // Dropped so that easing starts from rest if reduced motion is switched off again.
    velocity = engine::Vec3(0.0f);
    t.SetPosition(target);
    return;
  }
  t.SetPosition(engine::SmoothDamp(position, target, velocity, 0.1f, GetWorld().GetTime().deltaTime));
}

void CameraController::ResetPosition() {
  PlayerController* ball = playerController.Get();
  if (ball == nullptr) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 b = ball->GetTransform().Position();
  t.SetPosition({b.x + firstXDistance, t.Position().y, b.z + firstZDistance});
}

}  // namespace quintara
