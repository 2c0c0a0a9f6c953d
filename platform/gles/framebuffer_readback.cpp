// Framebuffer read-back, flipped to the top-down order of images.
#include "platform/gles/framebuffer_readback.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace platform {

// Pixels are read from the default framebuffer into a tightly packed buffer, then flipped in
// place. The call leaves framebuffer 0 bound and the pack alignment at 4, which adds no padding to
// four-byte pixels.
std::vector<uint8_t> ReadFramebuffer(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return {};
  const size_t rowBytes = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Rows swap from the outside in; with an odd height the middle row stays put.
  for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels.data() + static_cast<size_t>(top) * rowBytes;
    std::swap_ranges(a, a + rowBytes, pixels.data() + static_cast<size_t>(bottom) * rowBytes);
  }
  return pixels;
}

}  // namespace platform
