// The app leaving the screen (sent to the background, minimised, focus lost) pauses the world, as on a phone when the
// player switches away. Coming back does not resume it: the game waits, paused, for a tap, and that
// tap is the app's alone: it reaches neither the game nor a button under it.
#pragma once

#include <SDL2/SDL.h>

#include "engine/core/world.h"
#include "platform/sdl/sdl_input.h"

namespace platform {

class AppFocus {
 public:
  // `input` is the game's pointer: a press in progress when the app leaves is dropped from it.
  explicit AppFocus(SdlInput& input) : input_(input) {}

  // True when the event was the app's and must not reach the game's input: the window leaving
  // or the app coming back, every pointer event while paused, and the release of the press that resumed.
  bool HandleEvent(const SDL_Event& event, engine::World& world);

  // Paused by leaving the screen, until the tap that resumes.
  bool Away(const engine::World& world) const { return away_ && world.IsPaused(); }

 private:
  enum class Press { None, Mouse, Finger };
  bool HandleWindowEvent(const SDL_WindowEvent& event, engine::World& world);
  void Leave(engine::World& world);
  bool HandlePointerEvent(const SDL_Event& event, engine::World& world);

  SdlInput& input_;
  bool away_ = false;                // the world's pause is this one's (not, say, a video's)
  Press resumedBy_ = Press::None;    // the press that resumed, whose release is swallowed too
  SDL_FingerID resumingFinger_ = 0;  // when that press was a finger's
};

}  // namespace platform
