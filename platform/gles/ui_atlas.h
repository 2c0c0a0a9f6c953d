// The one texture of the UI: glyphs and sprites side by side, so that a frame's labels, icons and
// panels draw with one texture bound. Each entry is uploaded once with a clear border; a full
// atlas is emptied at the start of the next frame, and its users lay out and rasterise again.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gles/atlas_packer.h"

namespace platform {

struct UiAtlasDesc {
  int size = 2048;  // texels per side of the square RGBA texture
};

// Where an entry's texels are, in texture coordinates.
struct AtlasRegion {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
};

class UiAtlas {
 public:
  // Needs a current GL context. nullptr with `error` set for a size outside 64..4096.
  static std::unique_ptr<UiAtlas> Create(const UiAtlasDesc& desc, std::string& error);
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // Once per frame before any Add: empties the atlas if it filled up during the last frame.
  void BeginFrame();
  // Uploads `extent` RGBA texels (straight alpha, top row first) with a one-texel clear border,
  // so that filtering at its edges never reads a neighbour. False when there is no room: the
  // atlas is emptied at the next BeginFrame (logged once per filling).
  bool Add(glm::ivec2 extent, std::span<const uint8_t> rgba, AtlasRegion& region);

  // Changes whenever the atlas is emptied: every region handed out before is gone.
  uint64_t Generation() const { return generation_; }
  GLuint Texture() const { return texture_; }
  int Size() const { return packer_.Size(); }

 private:
  explicit UiAtlas(int size) : packer_(size) {}

  AtlasPacker packer_;
  GLuint texture_ = 0;
  std::vector<uint8_t> clearTexels_;  // a border strip's worth of clear texels, the longest a side can be
  uint64_t generation_ = 0;
  int entries_ = 0;
  bool clearPending_ = false;
};

}  // namespace platform
