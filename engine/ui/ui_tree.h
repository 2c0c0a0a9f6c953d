// A canvas's tree as the UI passes see it: every active object with its laid-out node, in drawing
// order (parents before children, earlier siblings before later ones).
#pragma once

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// An object without a RectTransform takes its parent's node unchanged (a grouping object); one
// under no canvas gets an empty node at the origin.
UiNode NodeOf(const GameObject& object);
// The nearest canvas on the object or above it; null when there is none.
Canvas* CanvasOf(const GameObject& object);

namespace detail {
template <class Visit>
void WalkUiObject(GameObject& object, const UiNode& parent, Visit& visit) {
  // A nested canvas is a root of its own and walked in its own turn.
  if (!object.ActiveInHierarchy() || object.GetComponent<Canvas>() != nullptr) return;
  const RectTransform* layout = object.GetComponent<RectTransform>();
  const UiNode node = layout != nullptr ? layout->NodeIn(parent) : parent;
  visit(object, node);
  for (GameObject* child : object.transform.Children()) WalkUiObject(*child, node, visit);
}
}  // namespace detail

// Calls visit(GameObject&, const UiNode&) for the canvas's object and each active descendant in
// drawing order. The visitor must not add, remove or re-parent objects.
template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit&& visit) {
  const UiNode root = canvas.RootNode();
  visit(canvas.Object(), root);
  for (GameObject* child : canvas.Object().transform.Children()) detail::WalkUiObject(*child, root, visit);
}

}  // namespace engine
