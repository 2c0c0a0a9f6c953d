// The root of every path segment: swings the segment's bridges 90 degrees on each tap, one way and
// back, and remembers their starting rotations so a pooled segment can be put back as it was.
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace quintara {

class GameManager;

class PathController final : public engine::ComponentOf<PathController> {
 public:
  engine::Ref<GameManager> gameManager;    // found by tag on the first swing
  std::vector<engine::Vec3> listRotation;  // world Euler angles of the bridges, in child order
  int turn = 0;                            // -1 after a swing of +90, +1 after -90 and after a reset

  void GetFirstRotation();
  void ResetRotation();
  void RotateBridges();

 private:
  engine::Routine DoRotate(engine::ObjectRef bridge, int swingTurn, float swingTime);
  // Tells the ball the swings begin and gives their length; false without a controller or a ball.
  bool StartSwing(float& swingTime);
  void EndSwing();
};

}  // namespace quintara
