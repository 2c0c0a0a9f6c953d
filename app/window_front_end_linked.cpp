// The windowed front end linked into the binary.
#include "app/window_front_end.h"
#include "app/window_run.h"

namespace quintara::app {

int RunWindowFrontEnd(Options& options) { return RunWindowed(options); }

}  // namespace quintara::app
