// Tweens: a value of a UI rect, a graphic or a transform eased to a target over seconds of game time.
#pragma once

#include <functional>

#include "engine/core/world.h"
#include "engine/tween/ease.h"

namespace engine {

class Graphic;
class RectTransform;
namespace detail {
struct TweenStarter;
}

// A tween runs as a routine of its target component: it ends quietly, with no callback, when the
// target is destroyed, and likewise stops where it is when the target's object is deactivated (as
// every routine of the object does). Starting one on an inactive target logs and does nothing.
// The value starts from where it is when the tween starts; the first step lands in the next frame
// and the last step sets the target value exactly. A duration of 0 finishes in the next frame.
// Two tweens of the same value both run; the one started later writes last.
class TweenHandle {
 public:
  TweenHandle() = default;
  // Called once when the tween reaches its end; replaces an earlier callback. Ignored once the
  // tween is over (finished, cancelled, target gone).
  TweenHandle& OnComplete(std::function<void()> callback);
  // Stops where it is, with no callback.
  void Cancel() { routine_.Stop(); }
  bool IsRunning() const { return routine_.IsRunning(); }

 private:
  friend struct detail::TweenStarter;
  RoutineHandle routine_;
  // The callback lives in the routine's frame, so a tween needs no memory of its own; the pointer
  // is good exactly while the routine runs.
  std::function<void()>* onComplete_ = nullptr;
};

namespace tween {

TweenHandle MoveAnchored(RectTransform& target, Vec2 to, float seconds, Ease ease = Ease::OutQuad);
TweenHandle MoveAnchoredY(RectTransform& target, float y, float seconds, Ease ease = Ease::OutQuad);
// The alpha of an Image, RawImage or Text colour.
TweenHandle Alpha(Graphic& target, float to, float seconds, Ease ease = Ease::OutQuad);
// Turns the local rotation of the target's object to `eulerTo` (degrees) the short way round, about
// one fixed axis: never more than half a turn, whatever the angles asked. About z alone, 350 to 10
// goes up by 20 and a tween by 360 leaves the object where it is; an exact half turn about one
// axis goes the positive way. Euler angles that name the same orientation, such as (100, 0, 0) and
// (80, 180, 180), are the same target.
TweenHandle RotateLocal(Component& target, Vec3 eulerTo, float seconds, Ease ease = Ease::OutQuad);

}  // namespace tween
}  // namespace engine
