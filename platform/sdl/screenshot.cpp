// PNG writing of read-back pixels with SDL2_image.
#include "platform/sdl/screenshot.h"

#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace platform {

bool SaveScreenshot(const std::string& path, glm::ivec2 size, std::vector<uint8_t> pixels) {
  if (pixels.empty() || size.x <= 0 || size.y <= 0 ||
      pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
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
  // The caller says what was written, with the game time it shows.
  if (!saved) engine::log::Error("screenshot: could not write '{}': {}", path, IMG_GetError());
  return saved;
}

}  // namespace platform
