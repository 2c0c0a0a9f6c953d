// Mapping a UI object's rect between its own space, the canvas and the window.
#include "engine/ui/ui_node.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>

#include "engine/ui/canvas.h"

namespace engine {

// The third component of 1 lets the map's translation column take part.
Vec2 UiNode::ToCanvas(Vec2 local) const {
  const Vec3 p = toCanvas * Vec3(local, 1.0f);
  return {p.x, p.y};
}

bool UiNode::ToLocal(Vec2 canvasPoint, Vec2& local) const {
  const glm::mat2 linear{Vec2(toCanvas[0]), Vec2(toCanvas[1])};
  const float det = glm::determinant(linear);
  // Written as a negated comparison so that a NaN determinant is refused as well; local is not
  // written then.
  if (!(std::fabs(det) > 1e-12f)) return false;
  local = glm::inverse(linear) * (canvasPoint - Vec2(toCanvas[2]));
  return true;
}

bool UiNode::ContainsCanvasPoint(Vec2 canvasPoint) const {
  Vec2 local;
  return ToLocal(canvasPoint, local) && rect.Contains(local);
}

UiRect UiNode::ScreenRect(const Canvas& canvas) const {
  const float scale = canvas.ScaleFactor();
  const Vec2 centre = canvas.CanvasToScreenPoint(ToCanvas(rect.Center()));
  // A column's length is the scale along that axis, whatever the turn: column (0, 2), width 50 and
  // a canvas factor of 1.5 give 150 pixels.
  const float width = glm::length(Vec2(toCanvas[0])) * std::fabs(rect.size.x) * scale;
  const float height = glm::length(Vec2(toCanvas[1])) * std::fabs(rect.size.y) * scale;
  return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

// The direction of the own x axis in the canvas: a first column of (0, 1) gives a quarter turn, pi
// / 2.
float UiNode::ScreenRotation() const { return std::atan2(toCanvas[0].y, toCanvas[0].x); }

float UiNode::VerticalScale() const { return glm::length(Vec2(toCanvas[1])); }

}  // namespace engine
