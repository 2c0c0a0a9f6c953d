// Keeps the camera at its scene offset from the ball while the ball rolls, easing towards it.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class PlayerController;

class CameraController final : public engine::ComponentOf<CameraController> {
 public:
  engine::Ref<PlayerController> playerController;
  engine::Vec3 velocity{0.0f};  // running velocity of the smoothing
  float firstXDistance = 0.0f;  // camera x minus ball x, as placed in the scene
  float firstZDistance = 0.0f;

  // Jumps to the offset at once (after a continue); the height stays.
  void ResetPosition();

  void Start() override;
  void Update() override;
};

}  // namespace quintara
