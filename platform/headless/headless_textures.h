// Textures of a run that draws nothing: ids handed out and taken back with their sizes, so what the
// UI refers to stays meaningful, and tests can see what was made and freed.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

#include "engine/render/texture_store.h"

namespace platform {

class HeadlessTextures final : public engine::TextureStore {
 public:
  // 0 (logged) when the size and the pixels do not match, as a GPU store would refuse them.
  uint32_t CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
  void DestroyTexture(uint32_t id) override { textures_.erase(id); }

  size_t Count() const { return textures_.size(); }
  // {0, 0} for an id that is not live.
  glm::ivec2 SizeOf(uint32_t id) const;

 private:
  std::unordered_map<uint32_t, glm::ivec2> textures_;
  uint32_t nextId_ = 1;
};

}  // namespace platform
