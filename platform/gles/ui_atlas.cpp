// UI atlas: packing, bordered uploads and the refill of a full atlas.
#include "platform/gles/ui_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace platform {
namespace {

constexpr int BORDER = 1;

}  // namespace

std::unique_ptr<UiAtlas> UiAtlas::Create(const UiAtlasDesc& desc, std::string& error) {
  if (desc.size < 64 || desc.size > 4096) {
    error = "ui: atlas size " + std::to_string(desc.size) + " is outside 64..4096";
    return nullptr;
  }
  std::unique_ptr<UiAtlas> atlas(new UiAtlas(desc.size));
  atlas->clearTexels_.assign(static_cast<size_t>(desc.size) * BORDER * 4, 0);
  glGenTextures(1, &atlas->texture_);
  glBindTexture(GL_TEXTURE_2D, atlas->texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.size, desc.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Glyphs and fresh sprites are drawn texel for pixel, where linear filtering reads exactly one
  // texel; a sprite drawn a little larger or smaller than its raster is smoothed by it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return atlas;
}

UiAtlas::~UiAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void UiAtlas::BeginFrame() {
  if (!clearPending_) return;
  packer_.Clear();
  entries_ = 0;
  ++generation_;
  clearPending_ = false;
}

bool UiAtlas::Add(glm::ivec2 extent, std::span<const uint8_t> rgba, AtlasRegion& region) {
  const glm::ivec2 bordered = extent + 2 * BORDER;
  glm::ivec2 at(0);
  if (bordered.x > packer_.Size() || bordered.y > packer_.Size()) {
    // Emptying the atlas would not make room: the caller goes without.
    engine::log::Error("ui: an atlas entry of {} x {} is larger than the atlas ({} px)", extent.x, extent.y,
                       packer_.Size());
    return false;
  }
  if (extent.x <= 0 || extent.y <= 0 || rgba.size() < static_cast<size_t>(extent.x) * extent.y * 4 ||
      !packer_.Pack(bordered, at)) {
    if (!clearPending_) {
      engine::log::Error("ui: atlas ({} px) has no room for {} x {} after {} entries; it is refilled next frame",
                         packer_.Size(), extent.x, extent.y, entries_);
    }
    clearPending_ = true;
    return false;
  }
  // The border is cleared strip by strip and the entry goes up straight from the caller's texels:
  // no copy of a large picture is kept after its upload.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const auto clear = [this](glm::ivec2 from, glm::ivec2 strip) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, from.x, from.y, strip.x, strip.y, GL_RGBA, GL_UNSIGNED_BYTE, clearTexels_.data());
  };
  clear(at, {bordered.x, BORDER});
  clear({at.x, at.y + BORDER + extent.y}, {bordered.x, BORDER});
  clear({at.x, at.y + BORDER}, {BORDER, extent.y});
  clear({at.x + BORDER + extent.x, at.y + BORDER}, {BORDER, extent.y});
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x + BORDER, at.y + BORDER, extent.x, extent.y, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba.data());
  const float size = static_cast<float>(packer_.Size());
  region.uvMin = glm::vec2(at + BORDER) / size;
  region.uvMax = glm::vec2(at + BORDER + extent) / size;
  ++entries_;
  return true;
}

}  // namespace platform
