// Real PNG and JPEG files for tests, written by SDL2_image into memory: a colour gradient, so a
// decoder that mixes up rows or channels shows it.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/picture_check.h"

namespace testing_support {

// Red grows along x, green along y, blue is 255 - red; alpha is opaque.
inline uint32_t GradientPixel(int x, int y, int width, int height) {
  const auto red = static_cast<uint32_t>(x * 255 / std::max(1, width - 1));
  const auto green = static_cast<uint32_t>(y * 255 / std::max(1, height - 1));
  return red | (green << 8) | ((255 - red) << 16) | (0xFFu << 24);  // RGBA32 in memory order on little-endian
}

inline std::string MakePicture(engine::PictureFormat format, int width, int height) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("test picture: ") + SDL_GetError());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = GradientPixel(x, y, width, height);
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 8 + 65536);
  SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  const int saved = format == engine::PictureFormat::Png ? IMG_SavePNG_RW(surface.get(), stream, 0)
                                                         : IMG_SaveJPG_RW(surface.get(), stream, 0, 95);
  const Sint64 size = SDL_RWtell(stream);
  SDL_RWclose(stream);
  if (saved != 0 || size <= 0) throw std::runtime_error(std::string("test picture: ") + IMG_GetError());
  return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size));
}

}  // namespace testing_support
