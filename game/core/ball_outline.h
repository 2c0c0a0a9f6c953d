// A dark rim around the ball, so a ball of any colour stands out from bridges of the same colour
// (an orange ball on orange bridges): a flat disc a little larger than the ball through its centre,
// kept facing the camera. The ball's near half hides the disc's middle; the rim shows around it,
// and stays above the path's top even under the ball, where the camera looks down at it.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class BallOutline final : public engine::ComponentOf<BallOutline> {
 public:
  engine::ObjectRef ball;    // followed; the disc is this component's object
  engine::ObjectRef camera;  // faced
  float behind = 0.05f;      // world units from the ball's centre, away from the camera

  // After the ball has rolled and the camera has followed.
  void LateUpdate() override;
};

}  // namespace quintara
