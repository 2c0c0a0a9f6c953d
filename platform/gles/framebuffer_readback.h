// Reading back what was drawn, as RGBA pixels top row first (GL rows run bottom-up).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace platform {

// The default framebuffer as RGBA8, top row first; call before Present (the back buffer's content
// is undefined after a swap). Empty for an empty size.
std::vector<uint8_t> ReadFramebuffer(glm::ivec2 size);

}  // namespace platform
