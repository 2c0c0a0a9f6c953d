// A run in a window (or offscreen): SDL events in, the scene and UI drawn with GLES, sound out,
// paused while the app is in the background; optionally a screenshot at a given game time.
#pragma once

#include "app/command_line.h"

namespace quintara::app {

int RunWindowed(Options& options);

}  // namespace quintara::app
