// SDL events as SDL's own queue hands them over, for the tests of what the back-end makes of them.
#pragma once

#include <SDL2/SDL.h>

namespace testing_support {

// A press, a release (both of the left button) or a move at a window point; `which` is
// SDL_TOUCH_MOUSEID for the mouse events SDL makes up from a touch.
inline SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y, e.button.which = which;
  }
  return e;
}

// A finger down, up or moving, at a point in [0, 1] of the window.
inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

}  // namespace testing_support
