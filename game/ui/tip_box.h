// The one-line notice that flies across the screen: shown with a text, placed at a start and
// moved by a tween to an end, in anchored positions of its rect (UI units), over game seconds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace quintara {

// A new message does not stop one still flying: both tweens move the box until each ends. Only the
// start-and-end form hides the box when it lands; the others leave it at its end until something
// hides it. Hiding the box stops every flight still under way (they end with no callback).
class TipBox final : public engine::ComponentOf<TipBox> {
 public:
  using Callback = std::function<void()>;

  // The live tip box of the world, set at creation; null when there is none.
  static TipBox* Instance(engine::World& world);

  engine::Ref<engine::Text> msgText;
  engine::ObjectRef canvasTran;                  // the first canvas of the scene, found before the first frame
  engine::Ref<engine::RectTransform> rectTrans;  // its own rect, looked up before the first frame

  // From (0, -100), y to 300.
  void ShowMessage(const std::string& _msg, float _timer = 1.0f, Callback _callback = {});
  // From the canvas point of `_target`, y to 300.
  void ShowMessage(const std::string& _msg, const engine::GameObject& _target, float _timer = 1.0f,
                   Callback _callback = {});
  // From the canvas point of `_target`, y to `_offsetY` (an end, not an offset).
  void ShowMessage(const std::string& _msg, const engine::GameObject& _target, int32_t _offsetY, float _timer = 1.0f,
                   Callback _callback = {});
  // From the canvas point of `_target` to `_offsetV2` (an end, not an offset).
  void ShowMessage(const std::string& _msg, const engine::GameObject& _target, engine::Vec2 _offsetV2,
                   float _timer = 1.0f, Callback _callback = {});
  // From `_startV2` to `_endV2`; hidden on arrival, then the callback.
  void ShowMessage(const std::string& _msg, engine::Vec2 _startV2, engine::Vec2 _endV2, float _timer = 1.0f,
                   Callback _callback = {});
  // From the canvas point of `_startTrans` to that of `_endTrans`.
  void ShowMessage(const std::string& _msg, const engine::GameObject& _startTrans, const engine::GameObject& _endTrans,
                   float _timer = 1.0f, Callback _callback = {});

  void MovingComplete();
  void MovingComplete(const Callback& _callback);
  // Shows the box with `_msg` as its text.
  void BaseSetting(const std::string& _msg);

  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // What a flight does when its tween lands.
  enum class Arrival { Callback, HideThenCallback };
  static constexpr float DEFAULT_START_Y = -100.0f;
  static constexpr float DEFAULT_END_Y = 300.0f;

  engine::Vec2 CanvasPoint(const engine::GameObject& element) const;
  // The lookups before the first frame; a message sent earlier does them first, so Start will not
  // hide what it shows.
  void Prepare();
  // Shown, placed at `start`, then x and y (or y alone, without `endX`) eased to the end.
  void Fly(const std::string& msg, engine::Vec2 start, std::optional<float> endX, float endY, float timer,
           Callback callback, Arrival arrival);

  bool prepared_ = false;
};

}  // namespace quintara
