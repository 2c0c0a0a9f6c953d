// Framebuffer read-back (GL rows run bottom-up, images top-down) and PNG writing with SDL2_image.
#include "platform/sdl/screenshot.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"

namespace platform {

std::vector<uint8_t> ReadFramebuffer(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return {};
  const size_t rowBytes = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = pixels.data() + static_cast<size_t>(top) * rowBytes;
    std::swap_ranges(a, a + rowBytes, pixels.data() + static_cast<size_t>(bottom) * rowBytes);
  }
  return pixels;
}

bool SaveScreenshot(const std::string& path, glm::ivec2 size) {
  std::vector<uint8_t> pixels = ReadFramebuffer(size);
  if (pixels.empty()) {
    engine::log::Error("screenshot: nothing to save at {} x {}", size.x, size.y);
    return false;
  }
  // The window has no use for its alpha; a PNG with it would show the clear alpha as see-through.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    engine::log::Error("screenshot: {}", SDL_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) {
    engine::log::Error("screenshot: could not write '{}': {}", path, IMG_GetError());
    return false;
  }
  engine::log::Info("screenshot: {}", path);
  return true;
}

}  // namespace platform
