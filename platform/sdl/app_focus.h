// The app leaving the screen (minimised, focus lost) pauses the world, as on a phone when the
// player switches away; coming back resumes it.
#pragma once

#include <SDL2/SDL.h>

#include "engine/core/world.h"

namespace platform {

// True when the event was one of these window changes (and was applied to the world).
bool HandleAppFocus(const SDL_Event& event, engine::World& world);

}  // namespace platform
