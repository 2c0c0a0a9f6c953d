// The UI renderer's textures behind the engine's texture seam.
#pragma once

#include "engine/render/texture_store.h"
#include "platform/gles/ui_renderer.h"

namespace platform {

// The renderer must outlive this, and both the world.
class GlesTextureStore final : public engine::TextureStore {
 public:
  explicit GlesTextureStore(UiRenderer& ui) : ui_(ui) {}
  uint32_t CreateTexture(int width, int height, std::span<const uint8_t> rgba) override {
    return ui_.CreateTexture(width, height, rgba);
  }
  void DestroyTexture(uint32_t id) override { ui_.DestroyTexture(id); }

 private:
  UiRenderer& ui_;
};

}  // namespace platform
