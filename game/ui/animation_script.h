// Ambient motion any scene object may carry: a spin, a back-and-forth along its own forward axis,
// and a pulse in size, each switched on its own, every frame on game time.
#pragma once

#include "engine/core/world.h"

namespace quintara {

// The back-and-forth moves by `floatSpeed` each frame (not scaled by the step), and its direction
// flips only at the end of a `goingUp` phase, so the phases run forward, back, back, forward,
// forward, back, ...: after the first one the object swings between one phase's distance in front
// of its start and one behind it. A motion switched off, or everything with `isAnimated` off,
// freezes its phase where it is.
class AnimationScript final : public engine::ComponentOf<AnimationScript> {
 public:
  bool isAnimated = false;  // master switch
  bool isRotating = false;
  bool isFloating = false;
  bool isScaling = false;

  engine::Vec3 rotationAngle{0.0f};  // Euler degrees per second at speed 1
  float rotationSpeed = 0.0f;

  float floatSpeed = 0.0f;  // distance per frame along the own forward axis; its sign flips
  bool goingUp = true;
  float floatRate = 0.0f;  // seconds of one phase
  float floatTimer = 0.0f;

  engine::Vec3 startScale{0.0f};  // approached while shrinking
  engine::Vec3 endScale{0.0f};    // approached while growing
  bool scalingUp = true;
  float scaleSpeed = 0.0f;  // fraction of the way per second
  float scaleRate = 0.0f;   // seconds of one pulse phase
  float scaleTimer = 0.0f;

  void Update() override;

 private:
  void Spin(float dt);
  void Float(float dt);
  void Pulse(float dt);
};

}  // namespace quintara
