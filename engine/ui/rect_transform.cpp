// Rect layout from anchors, and the rect's place in its parent, the canvas and the window.
#include "engine/ui/rect_transform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace engine {

// The anchors become two points in the parent's rect, and pivot picks a point between them. With a
// parent from -200 and 400 wide, anchors 0 and 1, pivot 0.5, sizeDelta -20 and no
// anchoredPosition, low is -200, high 200, the pivot lands on 0 and the width is 380.
RectTransform::Placement RectTransform::PlaceIn(const Rect& parentRect) const {
  const Vec2 low = parentRect.min + anchorMin * parentRect.size;
  const Vec2 high = parentRect.min + anchorMax * parentRect.size;
  return {low + (high - low) * pivot + anchoredPosition, high - low + sizeDelta};
}

UiNode RectTransform::NodeIn(const UiNode& parent) const {
  const Placement place = PlaceIn(parent.rect);
  // Only x and y of the turned axes are kept below, so a turn of 60 degrees about y leaves the x
  // axis half as long.
  const glm::mat3 rotation = glm::mat3_cast(GetTransform().LocalRotation());
  const Vec3 scale = GetTransform().LocalScale();
  // Own space onto the parent's plane: rotated and scaled axes, then the pivot's position.
  const glm::mat3 toParent(Vec3(rotation[0].x * scale.x, rotation[0].y * scale.x, 0.0f),
                           Vec3(rotation[1].x * scale.y, rotation[1].y * scale.y, 0.0f),
                           Vec3(place.pivotPosition, 1.0f));
  // Own space has its origin at the pivot, so rotation and scale work around it: pivot 0.5 and
  // width 100 start the rect at -50.
  return {parent.toCanvas * toParent, Rect{-pivot * place.size, place.size}};
}

// Climbs the ancestors anew on each call; without a parent the rect is empty and the map is the
// identity.
UiNode RectTransform::ParentNode() const {
  const GameObject* parent = GetTransform().Parent();
  return parent != nullptr ? NodeOf(*parent) : UiNode{};
}

Rect RectTransform::LocalRect() const { return NodeIn(ParentNode()).rect; }

Rect RectTransform::RectInParent() const {
  const Placement place = PlaceIn(ParentNode().rect);
  return {place.pivotPosition - pivot * place.size, place.size};
}

UiRect RectTransform::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  return canvas != nullptr ? NodeOf(Object()).ScreenRect(*canvas) : UiRect{};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPx) const {
  const Canvas* canvas = GetCanvas();
  return canvas != nullptr && NodeOf(Object()).ContainsCanvasPoint(canvas->ScreenToCanvasPoint(screenPx));
}

Canvas* RectTransform::GetCanvas() const { return CanvasOf(Object()); }

}  // namespace engine
