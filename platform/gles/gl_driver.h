// The driver behind the current GL context, as the renderers need it: OpenGL ES 3.0 or later.
#pragma once

#include <string>

namespace platform {

// Logs which driver draws; false with `error` set when it gives less than OpenGL ES 3.0.
bool CheckGlDriver(std::string& error);

// Waits until the driver has drawn everything asked of it so far. An offscreen surface's swap waits
// for nothing, so a run drawing there queues frames as fast as it makes them, each holding its
// binned commands in the software rasteriser (20 MB more at 1080 x 1920 than one frame at a
// time, for no faster a run); a window's swap already waits.
void FinishDrawing();

}  // namespace platform
