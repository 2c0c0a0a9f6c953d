// Tween routines: one eased loop over game time, applied to each kind of target.
#include "engine/tween/tween.h"

#include <cmath>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace detail {

struct TweenStarter {
  template <class Apply>
  static TweenHandle Start(Component& target, float seconds, Ease ease, Apply apply) {
    if (!(seconds >= 0.0f)) {
      log::Error("tween on \"{}\": duration {} is not a length of time; it ends at once", target.Object().Name(),
                 seconds);
      seconds = 0.0f;
    }
    TweenHandle handle;
    handle.routine_ =
        target.StartRoutine(Run(target.GetWorld().GetTime(), seconds, ease, std::move(apply), &handle.onComplete_));
    return handle;
  }

  // `callbackSlot` is written in the first step, which runs inside StartRoutine, and never again.
  template <class Apply>
  static Routine Run(const Time& time, float seconds, Ease ease, Apply apply, std::function<void()>** callbackSlot) {
    std::function<void()> onComplete;
    *callbackSlot = &onComplete;
    const double start = time.time;
    for (;;) {
      co_await NextFrame{};
      const float t = seconds > 0.0f ? Clamp01(static_cast<float>((time.time - start) / seconds)) : 1.0f;
      apply(EvaluateEase(ease, t));
      if (t >= 1.0f) break;
    }
    // Moved out first: the callback may set a new one on this very handle.
    if (onComplete) std::exchange(onComplete, {})();
  }
};

}  // namespace detail

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (routine_.IsRunning()) *onComplete_ = std::move(callback);
  return *this;
}

namespace tween {
namespace {

// Shortest signed turn from one angle to another, in (-180, 180].
float ShortestTurn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

TweenHandle MoveAnchored(RectTransform& target, Vec2 to, float seconds, Ease ease) {
  const Vec2 from = target.anchoredPosition;
  return detail::TweenStarter::Start(
      target, seconds, ease, [&target, from, to](float k) { target.anchoredPosition = from + (to - from) * k; });
}

TweenHandle MoveAnchoredY(RectTransform& target, float y, float seconds, Ease ease) {
  const float from = target.anchoredPosition.y;
  return detail::TweenStarter::Start(
      target, seconds, ease, [&target, from, y](float k) { target.anchoredPosition.y = from + (y - from) * k; });
}

TweenHandle Alpha(Graphic& target, float to, float seconds, Ease ease) {
  const float from = target.color.a;
  return detail::TweenStarter::Start(target, seconds, ease, [&target, from, to](float k) {
    target.color.a = Clamp01(from + (to - from) * k);  // an overshooting ease must not leave 0..1
  });
}

TweenHandle RotateLocal(Component& target, Vec3 eulerTo, float seconds, Ease ease) {
  const Vec3 from = target.GetTransform().LocalEulerAngles();
  const Vec3 turn{ShortestTurn(from.x, eulerTo.x), ShortestTurn(from.y, eulerTo.y), ShortestTurn(from.z, eulerTo.z)};
  return detail::TweenStarter::Start(target, seconds, ease, [&target, from, turn](float k) {
    target.GetTransform().SetLocalEulerAngles(from + turn * k);
  });
}

}  // namespace tween
}  // namespace engine
