// Laying out one object by walking up to its canvas, for queries outside the per-frame walks.
#include "engine/ui/ui_tree.h"

namespace engine {

UiNode NodeOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootNode();
  const GameObject* parent = object.transform.Parent();
  const UiNode above = parent != nullptr ? NodeOf(*parent) : UiNode{};
  const RectTransform* layout = object.GetComponent<RectTransform>();
  return layout != nullptr ? layout->NodeIn(above) : above;
}

Canvas* CanvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->transform.Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace engine
