// The autoplay bot's visits to the character screen: which character it buys (the next locked one
// after the chosen one, in catalogue order), the swipe that brings it to the centre, and the
// presses that buy and choose it. It plays through the same input as a finger: a drag over the
// carousel and taps on the screen's buttons.
#pragma once

#include "engine/core/input.h"
#include "engine/core/pointer_press.h"

namespace engine {
class Component;
}

namespace quintara {

class CharacterScroller;

class AutoplayShopper {
 public:
  static constexpr float DRAG_STEP = 40.0f;  // pixels a frame: one world unit at the carousel's defaults

  // At the start menu: there is a locked character and the gems to buy it, and the last visit
  // did not come back empty-handed.
  bool WantsToShop(engine::World& world) const;
  // One frame of the character screen.
  void Sample(engine::InputState& state, engine::World& world, const CharacterScroller& carousel);

 private:
  void Press(engine::InputState& state, const engine::Component* button);

  int visit_ = -1;  // the scene load of the visit under way
  int target_ = -1;
  bool gaveUp_ = false;  // the last visit could not buy its character
  bool dragging_ = false;
  engine::PointerPress press_;
  engine::Vec2 pointer_{0.0f};  // where the finger is on its drag
};

}  // namespace quintara
