// Where a scene element shows on a canvas, in the canvas's own points: what lets a flying notice
// start and end at on-screen elements.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace quintara {

class CanvasRectTool final {
 public:
  CanvasRectTool() = delete;

  static constexpr int32_t ReferenceResolutionW = 720;
  static constexpr int32_t ReferenceResolutionH = 1280;

  // The point of `canvas`'s rect (the first canvas of the scene when null) at which `child` is shown
  // on screen: the child's pivot, in canvas points (origin at the centre, y up). Canvases are screen
  // overlays, so an element is found on screen through the canvas it is laid out on; an object on
  // no canvas cannot be placed and gives (0, 0), as does a missing canvas (both logged).
  static engine::Vec2 ChildToCanvasCoord(const engine::GameObject& child, const engine::GameObject* canvas = nullptr);
  // Logs the child's anchored position, its canvas point and the pointer's screen position, and
  // returns the canvas point.
  static engine::Vec2 MousePointToCanvasPoint(const engine::GameObject& _child);
};

}  // namespace quintara
