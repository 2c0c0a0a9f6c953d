// Shorthands over the tweens for moving, fading and turning UI elements. Every tween runs on game
// time, lands exactly on its target, and ends quietly (no callback) if its element is destroyed.
#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace quintara::UIExtension {

class UITween final {
 public:
  using Callback = std::function<void()>;

  UITween() = delete;

  // The anchored position of the element's rect to `_v2`, with the default ease. An object
  // without a rect logs and gets an empty handle.
  static engine::TweenHandle UIMove(engine::GameObject& element, engine::Vec2 _v2, float _duration);
  static engine::TweenHandle UIMove(engine::RectTransform& element, engine::Vec2 _v2, float _duration);
  // The same with `_ease` (linear unless told), then `_callback` if there is one. The callback has
  // no default so that three arguments pick the form above.
  static void UIMove(engine::RectTransform& element, engine::Vec2 _v2, float _duration, Callback _callback,
                     engine::Ease _ease = engine::Ease::Linear);

  // The image's alpha to `_value`, then `_callback` if there is one.
  static void AlphaFade(engine::Image& image, float _value, float _duration, Callback _callback = {});
  // The same on the element's image; without one, an error line and nothing faded.
  static void AlphaFade(engine::GameObject& element, float _value, float _duration);
  static void AlphaFade(engine::RectTransform& element, float _value, float _duration);

  // The rect's local rotation to the Euler angles `_v2` (degrees) the short way, circular in-out,
  // then `_callback` if there is one. Without a rect, an error line and an empty handle.
  static engine::TweenHandle UIRotation(engine::GameObject& element, engine::Vec3 _v2, float _duration,
                                        Callback _callback = {});
};

}  // namespace quintara::UIExtension
