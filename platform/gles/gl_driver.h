// The driver behind the current GL context, as the renderers need it: OpenGL ES 3.0 or later.
#pragma once

#include <string>

namespace platform {

// Logs which driver draws; false with `error` set when it gives less than OpenGL ES 3.0.
bool CheckGlDriver(std::string& error);

}  // namespace platform
