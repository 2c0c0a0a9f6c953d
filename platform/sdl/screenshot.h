// Screenshots: what was drawn, written as a PNG file.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace platform {

// Writes `pixels` (RGBA8 of `size`, top row first, as the renderer reads them back) as an opaque PNG.
// False (logged) when there is nothing to save or the file cannot be written.
bool SaveScreenshot(const std::string& path, glm::ivec2 size, std::vector<uint8_t> pixels);

}  // namespace platform
