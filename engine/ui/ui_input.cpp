// Pointer hit-testing over the canvases, and button presses and clicks.
#include "engine/ui/ui_input.h"

#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

bool IsRaycastTarget(const GameObject& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (const auto* graphic = dynamic_cast<const Graphic*>(c.get())) {
      if (graphic->raycastTarget) return true;
    } else if (dynamic_cast<const Button*>(c.get()) != nullptr) {
      return true;
    }
  }
  return false;
}

Button* ButtonAtOrAbove(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->transform.Parent()) {
    Button* button = o->GetComponent<Button>();
    if (button != nullptr && button->IsActiveAndEnabled()) return button;
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

}  // namespace

GameObject* UiInput::HitTest(const World& world, Vec2 screenPx) {
  Canvas::InDrawOrder(world, canvases_);
  GameObject* hit = nullptr;
  for (const Canvas* canvas : canvases_) {
    const Vec2 point = canvas->ScreenToCanvasPoint(screenPx);
    // The last target hit in drawing order is the one on top.
    WalkCanvas(*canvas, [&](GameObject& object, const UiNode& node) {
      if (IsRaycastTarget(object) && node.ContainsCanvasPoint(point)) hit = &object;
    });
  }
  return hit;
}

void UiInput::operator()(World& world) {
  Input& input = world.GetInput();
  if (!input.PointerDown() && !input.PointerHeld() && !input.PointerUp()) {
    pressed_ = nullptr;
    return;
  }
  GameObject* hit = HitTest(world, input.PointerPosition());
  if (hit != nullptr) input.SetPointerOverUI(true);
  Button* button = ButtonAtOrAbove(hit);
  if (input.PointerDown()) pressed_ = button != nullptr && button->interactable ? button : nullptr;
  if (input.PointerUp()) {
    Button* pressed = pressed_.Get();
    pressed_ = nullptr;
    if (pressed != nullptr && pressed == button) pressed->Click();
  }
}

}  // namespace engine
