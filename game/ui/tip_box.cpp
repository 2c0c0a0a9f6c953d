// The tip box: lookups before the first frame, the six ways to send a message, and hiding on arrival.
#include "game/ui/tip_box.h"

#include "engine/core/check.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/foundation/world_instance.h"
#include "game/settings/player_settings.h"
#include "game/ui/canvas_rect_tool.h"
#include "game/ui/scene_object_extension.h"

namespace quintara {

// Shows a notice by flying one box per world from a start to an end. OnCreate registers the box
// for this lookup and OnDestroy clears it. The ShowMessage forms differ only in the start, the end
// and the arrival they pass on; Fly does the work, showing the box with its text, placing it and
// starting the tween. Prepare runs once, from Start or from the first flight, whichever comes
// sooner, with prepared_ as the guard.
TipBox* TipBox::Instance(engine::World& world) { return WorldInstance<TipBox>::Get(world); }

void TipBox::OnCreate() { WorldInstance<TipBox>::Set(GetWorld(), this); }

void TipBox::OnDestroy() { WorldInstance<TipBox>::Clear(GetWorld(), this); }

void TipBox::Start() {
  if (!prepared_) Prepare();
}

void TipBox::Prepare() {
  prepared_ = true;
  SceneObjectExtension::Hide(Object());
  rectTrans = Object().GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = GetWorld().FindComponent<engine::Canvas>();
  canvasTran = canvas != nullptr ? &canvas->Object() : nullptr;
}

engine::Vec2 TipBox::CanvasPoint(const engine::GameObject& element) const {
  return CanvasRectTool::ChildToCanvasCoord(element, canvasTran.Get());
}

void TipBox::ShowMessage(const std::string& _msg, float _timer, Callback _callback) {
  // No end x means that only y is animated: the box goes from (0, -100) straight up to (0, 300).
  Fly(_msg, {0.0f, DEFAULT_START_Y}, std::nullopt, DEFAULT_END_Y, _timer, std::move(_callback), Arrival::Callback);
}

void TipBox::ShowMessage(const std::string& _msg, const engine::GameObject& _target, float _timer, Callback _callback) {
  Fly(_msg, CanvasPoint(_target), std::nullopt, DEFAULT_END_Y, _timer, std::move(_callback), Arrival::Callback);
}

void TipBox::ShowMessage(const std::string& _msg, const engine::GameObject& _target, int32_t _offsetY, float _timer,
                         Callback _callback) {
  Fly(_msg, CanvasPoint(_target), std::nullopt, static_cast<float>(_offsetY), _timer, std::move(_callback),
      Arrival::Callback);
}

void TipBox::ShowMessage(const std::string& _msg, const engine::GameObject& _target, engine::Vec2 _offsetV2,
                         float _timer, Callback _callback) {
  // With the target at (120, 40) and _offsetV2 (10, 250), the box lands at (10, 250), not at (130,
  // 290).
  Fly(_msg, CanvasPoint(_target), _offsetV2.x, _offsetV2.y, _timer, std::move(_callback), Arrival::Callback);
}

void TipBox::ShowMessage(const std::string& _msg, engine::Vec2 _startV2, engine::Vec2 _endV2, float _timer,
                         Callback _callback) {
  // The "no video" tip comes this way: from (0, -600) to (0, -200) in 0.3 seconds, then hidden.
  Fly(_msg, _startV2, _endV2.x, _endV2.y, _timer, std::move(_callback), Arrival::HideThenCallback);
}

void TipBox::ShowMessage(const std::string& _msg, const engine::GameObject& _startTrans,
                         const engine::GameObject& _endTrans, float _timer, Callback _callback) {
  // Both points are taken once, when the message is sent; an element that moves during the flight
  // is not followed.
  const engine::Vec2 start = CanvasPoint(_startTrans);
  const engine::Vec2 end = CanvasPoint(_endTrans);
  Fly(_msg, start, end.x, end.y, _timer, std::move(_callback), Arrival::Callback);
}

void TipBox::Fly(const std::string& msg, engine::Vec2 start, std::optional<float> endX, float endY, float timer,
                 Callback callback, Arrival arrival) {
  if (!prepared_) Prepare();
  // Checked before BaseSetting, so a box without a rect is not shown at all, and the callback is
  // never called.
  ENGINE_CHECK_OR_RETURN(rectTrans, , "tip box \"{}\" has no RectTransform; message \"{}\" not shown", Object().Name(),
                         msg);
  // The box has to be active before the tween starts, since an inactive object cannot be tweened.
  BaseSetting(msg);
  // With reduced motion the notice waits where it would arrive, for as long as it would fly.
  if (PlayerSettings::Of(GetWorld()).ReducedMotion()) start = {endX.value_or(start.x), endY};
  // With reduced motion, a start of (120, 40) and an endY of 300 have become (120, 300) here. The
  // tween then covers no distance but still takes its full time, so the arrival comes when it
  // otherwise would.
  SceneObjectExtension::SetAnchorPosition(Object(), start);
  engine::TweenHandle tween = endX ? engine::tween::MoveAnchored(*rectTrans, {*endX, endY}, timer)
                                   : engine::tween::MoveAnchoredY(*rectTrans, endY, timer);
  if (arrival == Arrival::HideThenCallback) {
    // The box is held by a reference that is tested on landing; if the box is gone, the callback
    // is dropped with it.
    tween.OnComplete([box = engine::Ref<TipBox>(this), callback = std::move(callback)] {
      if (box) box->MovingComplete(callback);
    });
  } else if (callback) {
    tween.OnComplete(std::move(callback));
  }
}

void TipBox::MovingComplete() { SceneObjectExtension::Hide(Object()); }

void TipBox::MovingComplete(const Callback& _callback) {
  // Hidden first, so that a callback which sends another message does not have its box hidden by
  // this landing.
  MovingComplete();
  if (_callback) _callback();
}

void TipBox::BaseSetting(const std::string& _msg) {
  SceneObjectExtension::Show(Object());
  // Without msgText only the text is skipped: the box is already shown, and Fly goes on to move it
  // and run the arrival.
  ENGINE_CHECK_OR_RETURN(msgText, , "tip box \"{}\" has no msgText; \"{}\" shown without its text", Object().Name(),
                         _msg);
  msgText->text = _msg;
}

}  // namespace quintara
