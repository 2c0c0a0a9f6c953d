// One UI object as layout sees it: its rect in its own space and the map from there to the canvas.
#pragma once

#include <glm/mat3x3.hpp>

#include "engine/render/render_frame.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

struct UiNode {
  glm::mat3 toCanvas{1.0f};  // 2D affine: own space (around the pivot) into canvas space
  Rect rect;                 // the object's rect in its own space

  Vec2 ToCanvas(Vec2 local) const;
  // False when the map squashes the rect flat (a scale of 0): nothing can be inside it then.
  bool ToLocal(Vec2 canvasPoint, Vec2& local) const;
  // Exact under rotation and scale.
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;
  // Window pixels for the renderer. The centre is mapped exactly and each side keeps its scaled
  // length; the turn is ScreenRotation's.
  UiRect ScreenRect(const Canvas& canvas) const;
  // Radians counterclockwise on the screen that the rect is turned by (its turns about z).
  float ScreenRotation() const;
  // Canvas units per unit of own space, upwards: what a font size is scaled by.
  float VerticalScale() const;
};

}  // namespace engine
