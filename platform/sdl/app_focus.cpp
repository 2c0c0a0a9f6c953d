// Window focus and minimising onto the world's pause, and the tap that ends it; the world tells
// the components and the audio, and stops its clock.
#include "platform/sdl/app_focus.h"

namespace platform {
namespace {

// The primary pointer's events as SdlInput reads them: the left mouse button (not one made up
// from a touch) and fingers.
bool IsMouse(const SDL_Event& event) {
  return event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID;
}

}  // namespace

bool AppFocus::HandleEvent(const SDL_Event& event, engine::World& world) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(event.window, world);
    case SDL_APP_WILLENTERBACKGROUND:  // a phone's app switcher, home button or call
      Leave(world);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      return true;  // still paused: the player's tap resumes
    default:
      return HandlePointerEvent(event, world);
  }
}

bool AppFocus::HandleWindowEvent(const SDL_WindowEvent& event, engine::World& world) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Leave(world);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;  // still paused: the player's tap resumes
    default:
      return false;
  }
}

void AppFocus::Leave(engine::World& world) {
  if (world.IsPaused()) return;
  input_.CancelPointer();
  world.SetPaused(true);
  away_ = true;
}

bool AppFocus::HandlePointerEvent(const SDL_Event& event, engine::World& world) {
  switch (event.type) {
    case SDL_MOUSEBUTTONUP:
      if (resumedBy_ == Press::Mouse && IsMouse(event)) {
        resumedBy_ = Press::None;
        return true;
      }
      break;
    case SDL_FINGERUP:
      if (resumedBy_ == Press::Finger && event.tfinger.fingerId == resumingFinger_) {
        resumedBy_ = Press::None;
        return true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      break;
    default:
      return false;  // keys and everything else go on to the game
  }
  if (!Away(world)) {
    away_ = false;
    return false;
  }
  const bool mousePress = event.type == SDL_MOUSEBUTTONDOWN && IsMouse(event);
  if (mousePress || event.type == SDL_FINGERDOWN) {
    resumedBy_ = mousePress ? Press::Mouse : Press::Finger;
    if (!mousePress) resumingFinger_ = event.tfinger.fingerId;
    away_ = false;
    world.SetPaused(false);
  }
  return true;  // nothing the pointer did while paused, nor the resuming press, is the game's
}

}  // namespace platform
