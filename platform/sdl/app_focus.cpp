// Window focus and minimising onto the world's pause; the world tells the components and the
// audio, and stops its clock.
#include "platform/sdl/app_focus.h"

namespace platform {

bool HandleAppFocus(const SDL_Event& event, engine::World& world) {
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      world.SetPaused(true);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      world.SetPaused(false);
      return true;
    default:
      return false;
  }
}

}  // namespace platform
