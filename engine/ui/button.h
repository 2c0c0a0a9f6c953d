// A button: click listeners, whether it can be pressed, and the look that shows its state.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/listener_list.h"

namespace engine {

// Taps reach a button through UiInput: a press and a release over it, or over any raycast target
// inside it (its label, its icon). Its hit area is its object's rect.
// A press shows at once, tinted and optionally shrunk, for as long as the finger that pressed it
// stays on it, and eases back over PRESS_RELEASE seconds of real time, so even a one-frame tap is
// seen. The shrink multiplies whatever scale the object has, an animation's included.
class Button final : public ComponentOf<Button> {
 public:
  static constexpr float PRESS_RELEASE = 0.15f;

  ListenerList onClick{"Button click listener"};
  bool interactable = true;  // false: still catches the pointer, never clicks, drawn in disabledColor
  // Tinted to show the state; null uses the graphic on the button's own object (what a copied
  // template needs, since a reference would still point into the template).
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1.0f;  // the object's scale while pressed, as a factor; 1 keeps its size
  // Real seconds after the button is shown during which it takes no press (one that begins then
  // never clicks): a button that spends, shown under a finger that is tapping away, waits for the
  // player to have seen it. 0 takes presses at once.
  float armSeconds = 0.0f;

  // Runs the listeners, as a tap does; nothing when not interactable, disabled or inactive.
  void Click();
  // A press that begins now is taken: interactable, shown, and armed (see armSeconds).
  bool TakesPresses() const;
  // Told by UiInput in every frame in which the finger that pressed this button is on it.
  void ShowPressed() { pressedThisFrame_ = true; }
  // The shrink of the press now on the object's scale; 1 when there is none.
  float PressFactor() const { return scaled_ ? appliedFactor_ : 1.0f; }

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  // Its listeners go with it, even while the click that destroys it is still running.
  void OnDestroy() override { onClick.RemoveAllListeners(); }

 private:
  Graphic* TargetGraphic() const;
  void ApplyScale(float factor);

  bool pressedThisFrame_ = false;
  float pressAmount_ = 0.0f;  // 1 pressed, easing to 0 after the release
  // The scale the object has without the press, and the one last written over it: a scale that
  // differs from the written one was set by someone else and becomes the new base.
  Vec3 baseScale_{1.0f};
  Vec3 writtenScale_{1.0f};
  bool scaled_ = false;
  float appliedFactor_ = 1.0f;
  double shownAt_ = 0.0;  // real time it was last shown
};

}  // namespace engine
