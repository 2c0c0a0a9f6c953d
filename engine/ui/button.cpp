// Button clicks and state tint.
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

Graphic* Button::TargetGraphic() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  return Object().GetComponent<Graphic>();
}

void Button::LateUpdate() {
  // Once a frame after the game's updates, so a change of interactable shows in the same frame.
  if (Graphic* target = TargetGraphic()) target->SetTint(interactable ? normalColor : disabledColor);
}

}  // namespace engine
