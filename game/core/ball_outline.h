// A dark rim around the ball, so a ball of any colour stands out from bridges of the same colour
// (an orange ball on orange bridges): a flat disc a little larger than the ball, kept facing the
// camera just behind the ball, whose rim shows around it.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class BallOutline final : public engine::ComponentOf<BallOutline> {
 public:
  engine::ObjectRef ball;    // followed; the disc is this component's object
  engine::ObjectRef camera;  // faced
  float behind = 0.6f;       // world units from the ball's centre, away from the camera

  // After the ball has rolled and the camera has followed.
  void LateUpdate() override;
};

}  // namespace quintara
