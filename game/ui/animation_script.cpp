// Spin, back-and-forth and pulse, in that order each frame.
#include "game/ui/animation_script.h"

#include "game/settings/player_settings.h"

namespace quintara {

// Each frame applies the enabled motions to the object's transform; reduced motion skips them all,
// timers included, so they later go on from the same phase.
void AnimationScript::Update() {
  if (!isAnimated || PlayerSettings::Of(GetWorld()).ReducedMotion()) return;
  const float dt = GetWorld().GetTime().deltaTime;
  if (isRotating) Spin(dt);
  if (isFloating) Float(dt);
  if (isScaling) Pulse(dt);
}

void AnimationScript::Spin(float dt) { GetTransform().Rotate(rotationAngle * rotationSpeed * dt); }

void AnimationScript::Float(float dt) {
  floatTimer += dt;
  GetTransform().Translate({0.0f, 0.0f, floatSpeed});
  if (floatTimer < floatRate) return;
  // Drops the overshoot: with a floatRate of 1 and steps of 0.4, a phase lasts 1.2 seconds.
  floatTimer = 0.0f;
  if (goingUp) {
    goingUp = false;
    floatSpeed = -floatSpeed;
  } else {
    goingUp = true;
  }
}

void AnimationScript::Pulse(float dt) {
  scaleTimer += dt;
  engine::Transform& transform = GetTransform();
  // Covers a share of the remaining gap, so the size eases in and may turn before reaching its
  // target.
  transform.SetLocalScale(engine::Lerp(transform.LocalScale(), scalingUp ? endScale : startScale, scaleSpeed * dt));
  if (scaleTimer < scaleRate) return;
  scaleTimer = 0.0f;
  scalingUp = !scalingUp;
}

}  // namespace quintara
