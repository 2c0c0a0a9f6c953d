// Sprites for the UI: each vector picture rasterised at the pixel size it is shown at, kept in
// the UI atlas by (name, size) and reused while the shown size stays within a few percent of it,
// so a picture is crisp at every window size and a frame that shows the same sizes rasterises
// nothing. A picture that cannot be read is asked for once and then drawn as plain colour.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite_source.h"
#include "platform/gles/ui_atlas.h"

namespace platform {

// One raster of a sprite in the atlas.
struct SpriteRaster {
  glm::ivec2 size{0};  // pixels it was rasterised at
  AtlasRegion region;
};

class SpriteAtlas {
 public:
  // Shown sizes within this share of a raster's size reuse it (smoothed by filtering); beyond it
  // the sprite is rasterised again, sharp.
  static constexpr float SIZE_TOLERANCE = 0.06f;
  // Larger sprites are rasterised at this many pixels per side and drawn scaled up.
  static constexpr int MAX_RASTER_PX = 1024;
  // New sizes of sprites already shown are rasterised at most this many a frame, the others drawn
  // from their nearest raster until their turn: a growing or shrinking icon does not stall a frame.
  static constexpr int RESIZES_PER_FRAME = 2;

  // Rasters go into `atlas`, which must outlive this. A null source draws every sprite as plain
  // colour, with one log line per name.
  SpriteAtlas(UiAtlas& atlas, std::unique_ptr<engine::SpriteSource> source);

  // Once per frame before any Find, after the atlas's.
  void BeginFrame();
  // The picture's width over its height, for fitting it into a rect; 0 when it cannot be drawn.
  float Aspect(std::string_view name);
  // A raster of the sprite for a quad of `shownPx` window pixels, rasterised now if none is close
  // enough; nullptr when the sprite cannot be drawn (its quad is drawn in plain colour).
  const SpriteRaster* Find(std::string_view name, glm::vec2 shownPx);

  int Rasterised() const { return rasterised_; }

 private:
  struct Sprite {
    bool readable = false;
    float aspect = 0.0f;
    std::vector<SpriteRaster> rasters;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  Sprite& Entry(std::string_view name);
  const SpriteRaster* Rasterise(Sprite& sprite, std::string_view name, glm::ivec2 size);

  UiAtlas& atlas_;
  uint64_t atlasGeneration_ = 0;
  std::unique_ptr<engine::SpriteSource> source_;
  std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
  int resizesThisFrame_ = 0;
  int rasterised_ = 0;
};

}  // namespace platform
