// UI tween shorthands: the element's rect or image looked up, the tween started, the callback hooked.
#include "game/ui/ui_tween.h"

#include "engine/core/check.h"

namespace quintara::UIExtension {
namespace {

// Starts engine tweens on UI elements and hooks an optional callback to their end. The overloads
// taking a GameObject look up the needed component and log an error if it is missing; in that case
// no tween starts and no callback runs. Then skips an empty callback, so callers can pass theirs
// on unchecked.
void Then(engine::TweenHandle& tween, UITween::Callback callback) {
  if (callback) tween.OnComplete(std::move(callback));
}

}  // namespace

engine::TweenHandle UITween::UIMove(engine::GameObject& element, engine::Vec2 _v2, float _duration) {
  auto* rect = element.GetComponent<engine::RectTransform>();
  ENGINE_CHECK_OR_RETURN(rect != nullptr, {}, "\"{}\" has no RectTransform component; not moved", element.Name());
  return UIMove(*rect, _v2, _duration);
}

engine::TweenHandle UITween::UIMove(engine::RectTransform& element, engine::Vec2 _v2, float _duration) {
  return engine::tween::MoveAnchored(element, _v2, _duration);
}

// Not just the handle form plus a callback: this one passes its own ease, linear by default, while
// the others leave the curve to MoveAnchored.
void UITween::UIMove(engine::RectTransform& element, engine::Vec2 _v2, float _duration, Callback _callback,
                     engine::Ease _ease) {
  engine::TweenHandle tween = engine::tween::MoveAnchored(element, _v2, _duration, _ease);
  Then(tween, std::move(_callback));
}

// The handle is not returned, so the caller cannot use it to stop the fade.
void UITween::AlphaFade(engine::Image& image, float _value, float _duration, Callback _callback) {
  engine::TweenHandle tween = engine::tween::Alpha(image, _value, _duration);
  Then(tween, std::move(_callback));
}

void UITween::AlphaFade(engine::GameObject& element, float _value, float _duration) {
  auto* image = element.GetComponent<engine::Image>();
  ENGINE_CHECK_OR_RETURN(image != nullptr, , "\"{}\" has no Image component; nothing faded", element.Name());
  AlphaFade(*image, _value, _duration);
}

// Goes through the owning object, so the Image has to sit on the same object as the rect.
void UITween::AlphaFade(engine::RectTransform& element, float _value, float _duration) {
  AlphaFade(element.Object(), _value, _duration);
}

engine::TweenHandle UITween::UIRotation(engine::GameObject& element, engine::Vec3 _v2, float _duration,
                                        Callback _callback) {
  auto* rect = element.GetComponent<engine::RectTransform>();
  // The callback is dropped on this path, so a caller that continues its work there would wait in
  // vain.
  ENGINE_CHECK_OR_RETURN(rect != nullptr, {}, "\"{}\" has no RectTransform component; not rotated", element.Name());
  engine::TweenHandle tween = engine::tween::RotateLocal(*rect, _v2, _duration, engine::Ease::InOutCirc);
  Then(tween, std::move(_callback));
  return tween;
}

}  // namespace quintara::UIExtension
