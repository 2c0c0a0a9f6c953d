// Input sampling and the scripted source.
#include "engine/core/input.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// Builds a frame's input by clearing the one-frame flags, then letting the sources write to one
// shared state in the order they were added. Held flags and the pointer position carry over, so a
// source has to release what it pressed.
void Input::RemoveSource(InputSource* source) { std::erase(sources_, source); }

void Input::Sample(World& world) {
  state_.pointerDown = false;
  state_.pointerUp = false;
  state_.keyUp.fill(false);
  pointerOverUI_ = false;
  for (InputSource* source : sources_) source->Sample(state_, world);
}

void ScriptedInput::TapAtFrame(uint64_t frame, Vec2 position) { taps_.push_back({frame, position}); }

void ScriptedInput::HoldKey(Key key, uint64_t fromFrame, uint64_t toFrame) {
  holds_.push_back({key, fromFrame, toFrame});
}

void ScriptedInput::Sample(InputState& state, World& world) {
  // The release comes before the new press, so taps at frames 4 and 5 give both pointerUp and
  // pointerDown on frame 5.
  const uint64_t frame = world.GetTime().frameCount;
  // A tap is a press in one frame and a release in the next.
  if (tapHeld_) {
    state.pointerHeld = false;
    state.pointerUp = true;
    tapHeld_ = false;
  }
  bool tap = std::exchange(pendingTap_, false);
  Vec2 position = pendingPosition_;
  for (const Tap& t : taps_) {
    // Taps due on the same frame merge into one, at the position of the last one listed.
    if (t.frame == frame) tap = true, position = t.position;
  }
  if (tap) {
    state.pointerDown = true;
    state.pointerHeld = true;
    state.pointerPosition = position;
    tapHeld_ = true;
  }
  for (const Hold& h : holds_) {
    const auto k = static_cast<size_t>(h.key);
    const bool held = frame >= h.from && frame <= h.to;
    // Tested before keyHeld is cleared below: a hold from 5 to 7 is held on 5, 6 and 7, then
    // raises keyUp on 8. The release needs a sample on exactly that frame.
    if (state.keyHeld[k] && !held && frame == h.to + 1) state.keyUp[k] = true;
    if (held)
      state.keyHeld[k] = true;
    else if (frame == h.to + 1)
      state.keyHeld[k] = false;
  }
}

}  // namespace engine
