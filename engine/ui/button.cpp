// Button clicks and the look of its state.
#include "engine/ui/button.h"

#include <algorithm>
#include <utility>

namespace engine {

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

bool Button::TakesPresses() const {
  return interactable && IsActiveAndEnabled() && GetWorld().GetTime().unscaledTime - shownAt_ >= armSeconds;
}

void Button::OnEnable() { shownAt_ = GetWorld().GetTime().unscaledTime; }

Graphic* Button::TargetGraphic() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  return Object().GetComponent<Graphic>();
}

void Button::ApplyScale(float factor) {
  Transform& transform = GetTransform();
  const Vec3 current = transform.LocalScale();
  if (!scaled_ || current != writtenScale_) baseScale_ = current;
  scaled_ = factor != 1.0f;
  appliedFactor_ = factor;
  writtenScale_ = baseScale_ * factor;
  if (writtenScale_ != current) transform.SetLocalScale(writtenScale_);
}

void Button::LateUpdate() {
  if (std::exchange(pressedThisFrame_, false) && interactable) {
    pressAmount_ = 1.0f;
  } else if (pressAmount_ > 0.0f) {
    pressAmount_ = std::max(0.0f, pressAmount_ - GetWorld().GetTime().unscaledDeltaTime / PRESS_RELEASE);
  }
  // Once a frame after the game's updates, so a change of interactable shows in the same frame.
  if (Graphic* target = TargetGraphic()) {
    target->SetTint(!interactable ? disabledColor : glm::mix(normalColor, pressedColor, pressAmount_));
  }
  if (pressedScale != 1.0f || scaled_) ApplyScale(1.0f + (pressedScale - 1.0f) * pressAmount_);
}

void Button::OnDisable() {
  // A button hidden by its own click comes back at its own size and colour.
  pressedThisFrame_ = false;
  pressAmount_ = 0.0f;
  if (scaled_) ApplyScale(1.0f);
  if (Graphic* target = TargetGraphic()) target->SetTint(interactable ? normalColor : disabledColor);
}

}  // namespace engine
