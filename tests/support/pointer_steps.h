// Pointer states given frame by frame, for presses that move: one step is sampled per frame, and a
// frame with no step left leaves the pointer up.
#pragma once

#include <deque>
#include <initializer_list>
#include <utility>

#include "engine/core/input.h"

namespace engine::testing {

class PointerSteps final : public InputSource {
 public:
  enum Phase { Down, Held, Up };

  void Add(Phase phase, Vec2 position) { steps_.push_back({phase, position}); }
  // Down at `from`, held through each point of the way in turn (one a frame), up where it ends.
  void Drag(Vec2 from, std::initializer_list<Vec2> way) {
    Add(Down, from);
    Vec2 at = from;
    for (const Vec2& p : way) Add(Held, at = p);
    Add(Up, at);
  }
  bool Empty() const { return steps_.empty(); }

  void Sample(InputState& state, World& /*world*/) override {
    if (steps_.empty()) return;
    const auto [phase, position] = steps_.front();
    steps_.pop_front();
    state.pointerDown = phase == Down;
    state.pointerHeld = phase != Up;
    state.pointerUp = phase == Up;
    state.pointerPosition = position;
  }

 private:
  std::deque<std::pair<Phase, Vec2>> steps_;
};

}  // namespace engine::testing
