// The rim's disc, placed behind the ball facing the camera once a frame.
#include "game/core/ball_outline.h"

namespace quintara {

void BallOutline::LateUpdate() {
  const engine::GameObject* followed = ball.Get();
  const engine::GameObject* eye = camera.Get();
  if (followed == nullptr || eye == nullptr) return;
  const engine::Quat facing = eye->transform.Rotation();
  engine::Transform& t = GetTransform();
  t.SetRotation(facing);
  t.SetPosition(followed->transform.Position() + facing * engine::Vec3(0.0f, 0.0f, behind));
}

}  // namespace quintara
