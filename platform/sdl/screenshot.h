// Screenshots: what was drawn, written as a PNG file.
#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace platform {

// Writes the default framebuffer as a PNG; call before Present. False (logged) when there is
// nothing to save or the file cannot be written.
bool SaveScreenshot(const std::string& path, glm::ivec2 size);

}  // namespace platform
