// Tween routines: one eased loop over game time, applied to each kind of target.
#include "engine/tween/tween.h"

#include <cmath>
#include <utility>

#include "engine/core/arc_tangent.h"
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

// One rotation about a fixed axis that carries one orientation onto another: the same turn
// whichever of the equivalent Euler sets the orientations were read back as.
struct Turn {
  Vec3 axis{0, 0, 1};  // in the frame of the starting orientation
  float radians = 0;   // in [0, pi]
};

Turn ShortestTurn(const Quat& from, const Quat& to) {
  const Quat delta = glm::conjugate(from) * to;  // from * delta == to
  Vec3 axis{delta.x, delta.y, delta.z};
  const float sinHalf = glm::length(axis);
  if (sinHalf < 1e-7f) return {};  // already there
  axis /= sinHalf;
  // delta and -delta are one orientation; the one with w >= 0 turns at most half a turn.
  if (delta.w < 0.0f) axis = -axis;
  // At an exact half turn both ways are as short and rounding alone would pick one, so take the
  // positive way about the axis's largest component: a half turn about z alone goes up.
  if (std::abs(delta.w) < 1e-6f) {
    const Vec3 size = glm::abs(axis);
    const float largest = size.x >= size.y && size.x >= size.z ? axis.x : (size.y >= size.z ? axis.y : axis.z);
    if (largest < 0.0f) axis = -axis;
  }
  return {axis, 2.0f * Atan2(sinHalf, std::abs(delta.w))};
}

// Where a value stands at eased progress k; at the end, the target itself: from + (to - from) * 1
// rounds to a hair off it (-245.98 to 22 would end at 21.9999847).
template <class T>
T Blend(const T& from, const T& to, float k) {
  return k == 1.0f ? to : from + (to - from) * k;
}

}  // namespace

TweenHandle MoveAnchored(RectTransform& target, Vec2 to, float seconds, Ease ease) {
  const Vec2 from = target.anchoredPosition;
  return detail::TweenStarter::Start(target, seconds, ease,
                                     [&target, from, to](float k) { target.anchoredPosition = Blend(from, to, k); });
}

TweenHandle MoveAnchoredY(RectTransform& target, float y, float seconds, Ease ease) {
  const float from = target.anchoredPosition.y;
  return detail::TweenStarter::Start(target, seconds, ease,
                                     [&target, from, y](float k) { target.anchoredPosition.y = Blend(from, y, k); });
}

TweenHandle Alpha(Graphic& target, float to, float seconds, Ease ease) {
  const float from = target.color.a;
  return detail::TweenStarter::Start(target, seconds, ease, [&target, from, to](float k) {
    target.color.a = Clamp01(Blend(from, to, k));  // an overshooting ease must not leave 0..1
  });
}

TweenHandle RotateLocal(Component& target, Vec3 eulerTo, float seconds, Ease ease) {
  // Interpolated as orientations: Euler angles read back are one of two equivalent sets, and
  // easing each of them apart swings the object through a long sideways path.
  const Quat from = target.GetTransform().LocalRotation();
  const Quat to = EulerToQuat(eulerTo);
  const Turn turn = ShortestTurn(from, to);
  return detail::TweenStarter::Start(target, seconds, ease, [&target, from, to, turn](float k) {
    // Every ease ends on exactly 1; an overshooting one turns on past the target about the same axis.
    target.GetTransform().SetLocalRotation(k == 1.0f ? to : from * glm::angleAxis(turn.radians * k, turn.axis));
  });
}

}  // namespace tween
}  // namespace engine
