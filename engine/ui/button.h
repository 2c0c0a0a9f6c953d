// A button: click listeners, whether it can be pressed, and the graphic that shows its state.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/listener_list.h"

namespace engine {

// Taps reach a button through UiInput: a press and a release over it, or over any raycast target
// inside it (its label, its icon). Its hit area is its object's rect.
class Button final : public ComponentOf<Button> {
 public:
  ListenerList onClick{"Button click listener"};
  bool interactable = true;  // false: still catches the pointer, never clicks, drawn in disabledColor
  // Tinted to show the state; null uses the graphic on the button's own object (what a copied
  // template needs, since a reference would still point into the template).
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Runs the listeners, as a tap does; nothing when not interactable, disabled or inactive.
  void Click();

  void LateUpdate() override;
  // Its listeners go with it, even while the click that destroys it is still running.
  void OnDestroy() override { onClick.RemoveAllListeners(); }

 private:
  Graphic* TargetGraphic() const;
};

}  // namespace engine
