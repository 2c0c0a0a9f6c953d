// Pointer hit-testing over the canvases, and button presses and clicks.
#include "engine/ui/ui_input.h"

#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

bool IsRaycastTarget(const GameObject& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (const auto* graphic = ComponentCast<Graphic>(c.get())) {
      if (graphic->raycastTarget) return true;
    } else if (ComponentCast<Button>(c.get()) != nullptr) {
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

// The finger is still on the pressed button: over it, or inside the size it has unpressed with
// nothing but its own parents above, so the shrink of its own press never lets go of it.
bool StillOn(const Button& pressed, const Button* over, const GameObject* hit, Vec2 screenPx) {
  if (over == &pressed) return true;
  const float factor = pressed.PressFactor();
  if (factor >= 1.0f) return false;
  const GameObject* above = pressed.Object().transform.Parent();
  while (hit != nullptr && above != nullptr && above != hit) above = above->transform.Parent();
  if (hit != nullptr && above == nullptr) return false;
  const Canvas* canvas = CanvasOf(pressed.Object());
  const UiNode node = NodeOf(pressed.Object());
  Vec2 local;
  return canvas != nullptr && node.ToLocal(canvas->ScreenToCanvasPoint(screenPx), local) &&
         node.rect.Contains(local * factor);
}

}  // namespace

GameObject* UiInput::HitTest(const World& world, Vec2 screenPx) {
  Canvas::InDrawOrder(world, canvases_);
  GameObject* hit = nullptr;
  for (const Canvas* canvas : canvases_) {
    const Vec2 point = canvas->ScreenToCanvasPoint(screenPx);
    // The last target hit in drawing order is the one on top. The point is tested first: most
    // elements are elsewhere, and telling a target by its components costs more.
    WalkCanvas(*canvas, [&](GameObject& object, const UiNode& node) {
      if (node.ContainsCanvasPoint(point) && IsRaycastTarget(object)) hit = &object;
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
  if (input.PointerDown()) pressed_ = button != nullptr && button->TakesPresses() ? button : nullptr;
  if (input.PointerUp()) {
    Button* pressed = pressed_.Get();
    pressed_ = nullptr;
    if (pressed != nullptr && StillOn(*pressed, button, hit, input.PointerPosition())) {
      pressed->ShowPressed();  // a tap of one frame still shows, then eases out
      pressed->Click();
    }
    return;
  }
  // The pressed button looks pressed while the finger is on it; slid off, it lets go of the look.
  Button* held = pressed_.Get();
  if (held != nullptr && StillOn(*held, button, hit, input.PointerPosition())) held->ShowPressed();
}

}  // namespace engine
