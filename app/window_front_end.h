// The windowed front end (window_run.h) as a run reaches it: linked into the binary (the tests, the
// JVM's library), or loaded from beside the executable when a windowed run starts, so that the
// executable links none of SDL2, its image and font libraries or GLES, and a headless run loads none
// of them or the fifty libraries they bring.
#pragma once

#include "app/command_line.h"

namespace quintara::app {

// The name of the module that holds the front end, beside the executable.
inline constexpr const char* WINDOW_MODULE = "libquintara_window.so";
// The module's entry point: RunWindowed with C linkage, taken by this name.
inline constexpr const char* WINDOW_ENTRY = "quintara_run_windowed";
using WindowEntry = int (*)(Options& options);

// RunWindowed, or 1 (said on stderr) when the module cannot be loaded.
int RunWindowFrontEnd(Options& options);

}  // namespace quintara::app
