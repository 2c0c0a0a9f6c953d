// Whether the display the environment names can be reached. Left to itself, SDL goes on from a
// display it cannot open to the next of its drivers, down to one that shows nothing, without a
// word; the window is kept instead to the drivers of the displays named (x11 for DISPLAY,
// wayland for WAYLAND_DISPLAY), unless SDL_VIDEODRIVER chooses one.
#pragma once

#include <string>

namespace platform {

// Tries those drivers as a window would. Empty when one answers, or when the environment names no
// display; else what could not be reached and why ("DISPLAY=:5 cannot be reached: ...").
std::string CheckDisplay();
// Whether the environment names a display at all (DISPLAY or WAYLAND_DISPLAY, not empty).
bool HasDisplay();

}  // namespace platform
