// Sprite atlas: rasters by name and size, reuse within a tolerance, and a budget for resizes.
#include "platform/gles/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace platform {
namespace {

// The allowance is cut to whole pixels but is never under one: a wanted side of 110 takes rasters
// from 104 to 116, a side of 10 takes 9 to 11.
bool CloseEnough(int raster, int wanted) {
  return std::abs(raster - wanted) <=
         std::max(1, static_cast<int>(static_cast<float>(wanted) * SpriteAtlas::SIZE_TOLERANCE));
}

// How far a raster is from the wanted size, as the larger of the two sides' ratios.
float Mismatch(glm::ivec2 raster, glm::ivec2 wanted) {
  const glm::vec2 ratio = glm::vec2(raster) / glm::vec2(wanted);
  // Inverse ratios make too small count like too large: 50 or 200 for a wanted 100 both give 2.
  // Find keeps every side at 1 or more, so nothing divides by zero.
  return std::max(std::max(ratio.x, 1.0f / ratio.x), std::max(ratio.y, 1.0f / ratio.y));
}

}  // namespace

SpriteAtlas::SpriteAtlas(UiAtlas& atlas, std::unique_ptr<engine::SpriteSource> source)
    : atlas_(atlas), atlasGeneration_(atlas.Generation()), source_(std::move(source)) {}

// A new atlas generation drops the rasters but keeps the entries, so aspects are not read again
// and an unreadable sprite stays unreadable.
void SpriteAtlas::BeginFrame() {
  resizesThisFrame_ = 0;
  if (atlas_.Generation() == atlasGeneration_) return;
  atlasGeneration_ = atlas_.Generation();
  for (auto& [name, sprite] : sprites_) sprite.rasters.clear();
}

SpriteAtlas::Sprite& SpriteAtlas::Entry(std::string_view name) {
  auto found = sprites_.find(name);
  if (found != sprites_.end()) return found->second;
  // The entry goes in before the source is asked, so a name that fails is remembered and neither
  // asked for nor logged again.
  Sprite& sprite = sprites_[std::string(name)];
  if (source_ == nullptr) {
    engine::log::Error("ui: sprite '{}' is drawn as plain colour: the renderer has no sprite source", name);
    return sprite;
  }
  sprite.readable = source_->Aspect(name, sprite.aspect) && sprite.aspect > 0.0f;
  return sprite;
}

float SpriteAtlas::Aspect(std::string_view name) {
  const Sprite& sprite = Entry(name);
  return sprite.readable ? sprite.aspect : 0.0f;
}

// The result points into the sprite's raster list; a later Find of the same name may grow that
// list and move it.
const SpriteRaster* SpriteAtlas::Find(std::string_view name, glm::vec2 shownPx) {
  Sprite& sprite = Entry(name);
  if (!sprite.readable) return nullptr;
  glm::ivec2 wanted = glm::max(glm::ivec2(glm::round(shownPx)), glm::ivec2(1));
  const int longest = std::max(wanted.x, wanted.y);
  if (longest > MAX_RASTER_PX) {
    // Both sides shrink by one factor to keep the shape: 2048 x 512 becomes 1024 x 256.
    const float shrink = static_cast<float>(MAX_RASTER_PX) / static_cast<float>(longest);
    wanted = glm::max(glm::ivec2(glm::round(glm::vec2(wanted) * shrink)), glm::ivec2(1));
  }
  SpriteRaster* nearest = nullptr;
  for (SpriteRaster& raster : sprite.rasters) {
    if (CloseEnough(raster.size.x, wanted.x) && CloseEnough(raster.size.y, wanted.y)) {
      return &raster;
    }
    if (nearest == nullptr || Mismatch(raster.size, wanted) < Mismatch(nearest->size, wanted)) nearest = &raster;
  }
  if (nearest != nullptr) {
    // Only sprites with a raster to fall back on are held to the budget; a first raster is made at
    // once.
    if (resizesThisFrame_ >= RESIZES_PER_FRAME) return nearest;
    ++resizesThisFrame_;
  }
  const SpriteRaster* made = Rasterise(sprite, name, wanted);
  // `nearest` is returned only when Rasterise left the list untouched. A push could have moved it,
  // but then `made` is set; a failed source clears the list, but then `readable` is false.
  return made != nullptr || !sprite.readable ? made : nearest;
}

const SpriteRaster* SpriteAtlas::Rasterise(Sprite& sprite, std::string_view name, glm::ivec2 size) {
  // A bitmap of its own, gone once uploaded: a large picture's texels are not kept for the next.
  engine::SpriteBitmap bitmap;
  if (!source_->Rasterise(name, size, bitmap)) {
    sprite.readable = false;
    sprite.rasters.clear();
    return nullptr;
  }
  ENGINE_ASSERT(bitmap.size == size && bitmap.rgba.size() >= static_cast<size_t>(size.x) * size.y * 4,
                "a sprite source gave a bitmap of another size than asked");
  ++rasterised_;
  AtlasRegion region;
  // With no room in the atlas the sprite stays readable, so a later Find tries again.
  if (!atlas_.Add(size, bitmap.rgba, region)) return nullptr;
  sprite.rasters.push_back({.size = size, .region = region});
  return &sprite.rasters.back();
}

}  // namespace platform
