// A run in a window (or offscreen): SDL events in, the scene and UI drawn with GLES, sound out,
// paused from the app leaving the screen until the tap that resumes, with the window repainted
// meanwhile; optionally a screenshot at a given game time.
#pragma once

#include "app/command_line.h"

namespace quintara::app {

int RunWindowed(Options& options);

}  // namespace quintara::app
