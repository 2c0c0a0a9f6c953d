// Reading back what was drawn: RGBA pixels for tests, PNG files for screenshots.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace platform {

// The default framebuffer as RGBA8, top row first; call before Present (the back buffer's content
// is undefined after a swap).
std::vector<uint8_t> ReadFramebuffer(glm::ivec2 size);

// Writes the default framebuffer as a PNG; false (logged) when the file cannot be written.
bool SaveScreenshot(const std::string& path, glm::ivec2 size);

}  // namespace platform
