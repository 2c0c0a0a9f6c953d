// A label laid out in glyph quads of the UI atlas, line by line: what the text atlas makes and the
// UI batcher places. Plain data, no GL.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace platform {

// One glyph's quad in pixels from the start of its line (x) and the top of the label (y).
struct GlyphQuad {
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 uvMin;
  glm::vec2 uvMax;
};

struct TextLine {
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
  float width = 0.0f;  // pen advance, what alignment uses
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;  // split at '\n'
  float lineHeight = 0.0f;
  float height = 0.0f;  // all lines
  uint64_t lastUsedFrame = 0;
};

}  // namespace platform
