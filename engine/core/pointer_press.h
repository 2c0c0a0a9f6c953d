// A finger's press on a button as an input source gives it: down over a point in one frame, up
// over the same point in the next, so that the button both takes the press and sees it end.
#pragma once

#include "engine/core/input.h"

namespace engine {

class PointerPress {
 public:
  // The pointer down (and held) at `at` in this frame, as a press or a drag begins.
  static void Down(InputState& state, Vec2 at) {
    state.pointerDown = true;
    state.pointerHeld = true;
    state.pointerPosition = at;
  }
  // The pointer down at `at` in this frame; it goes up there in the next.
  void Press(InputState& state, Vec2 at) {
    Down(state, at);
    LiftNextFrame(at);
  }
  // A pointer held at `at` (the end of a drag) goes up there in the next frame.
  void LiftNextFrame(Vec2 at) {
    pending_ = true;
    at_ = at;
  }
  // The second half of a press under way: up where it went down. False, with the state left as it
  // is, when no press is under way.
  bool Release(InputState& state) {
    if (!pending_) return false;
    state.pointerHeld = false;
    state.pointerUp = true;
    state.pointerPosition = at_;
    pending_ = false;
    return true;
  }

 private:
  bool pending_ = false;
  Vec2 at_{0.0f};
};

}  // namespace engine
