// Headless textures: bookkeeping only.
#include "platform/headless/headless_textures.h"

#include "engine/core/check.h"

namespace platform {

// Accepts a texture only when the byte count equals width x height x 4, so 2 x 3 pixels need 24
// bytes, and records just its size under an id counted up from 1.
uint32_t HeadlessTextures::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  const bool matches =
      width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // Refusing before nextId_ moves means a rejected texture uses up no id.
  ENGINE_CHECK_OR_RETURN(matches, 0u, "textures: {} x {} pixels given {} bytes; no texture made", width, height,
                         rgba.size());
  const uint32_t id = nextId_++;
  textures_.emplace(id, glm::ivec2(width, height));
  return id;
}

glm::ivec2 HeadlessTextures::SizeOf(uint32_t id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::ivec2(0) : it->second;
}

}  // namespace platform
