// The seam to the renderer back-end's textures, which the UI draws by id (Image::textureId,
// RawImage::textureId).
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class TextureStore {
 public:
  virtual ~TextureStore() = default;
  // A new texture of RGBA8 pixels, top row first; 0 (logged) when it could not be made.
  virtual uint32_t CreateTexture(int width, int height, std::span<const uint8_t> rgba) = 0;
  // Unknown ids and 0 are ignored.
  virtual void DestroyTexture(uint32_t id) = 0;
};

}  // namespace engine
