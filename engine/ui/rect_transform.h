// The layout of one UI object: anchors in its parent's rect, pivot, size and anchored position.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/ui_node.h"

namespace engine {

class Canvas;

// The parent's rect is that of the nearest ancestor with a RectTransform, or the canvas. Anchors
// are fractions of the parent's rect: equal anchors pin a point, different ones stretch. The rect's
// size is the anchors' span plus sizeDelta; its pivot sits at the anchors' point for that pivot
// plus anchoredPosition. Rotation and scale come from the object's transform (local rotation about
// z turns the rect, about x or y foreshortens it); the transform's local position is not used.
class RectTransform final : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};        // fraction of the rect the anchored position places
  Vec2 sizeDelta{100.0f};  // reference pixels added to the anchors' span
  Vec2 anchoredPosition{0.0f};
  float anchoredZ = 0.0f;  // kept for the game's 3D positions; an overlay draws in hierarchy order, not by depth

  Vec3 AnchoredPosition3D() const { return {anchoredPosition, anchoredZ}; }
  void SetAnchoredPosition3D(const Vec3& p) { anchoredPosition = {p.x, p.y}, anchoredZ = p.z; }

  // The rect around the pivot in the object's own space (before its rotation and scale).
  Rect LocalRect() const;
  // The rect placed in the parent's space, before this object's rotation and scale.
  Rect RectInParent() const;
  // Window pixels, origin top-left, y down: what the renderer is given (see UiNode::ScreenRect).
  // Empty for an object under no canvas.
  UiRect ScreenRect() const;
  // Hit test in window pixels, exact under rotation and scale.
  bool ContainsScreenPoint(Vec2 screenPx) const;
  // The canvas this object is drawn on; null when it is under none.
  Canvas* GetCanvas() const;

  // This object's node given its parent's; the canvas walk lays a tree out top-down with it.
  UiNode NodeIn(const UiNode& parent) const;

 private:
  struct Placement {
    Vec2 pivotPosition;  // in the parent's space
    Vec2 size;
  };
  Placement PlaceIn(const Rect& parentRect) const;
  UiNode ParentNode() const;
};

}  // namespace engine
