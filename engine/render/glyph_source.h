// Where the text atlas gets its glyphs: a font library behind a small interface, so the renderer
// never sees one.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct FontMetrics {
  int ascent = 0;      // largest over the fonts: the common baseline
  int lineHeight = 0;  // largest over the fonts
};

// One glyph as its font drew it: coverage of a bitmap one line tall, its top at the font's ascent.
// An outlined glyph's bitmap is grown by the outline on every side and holds both the letter and
// the ring around it, aligned.
struct GlyphBitmap {
  int font = 0;     // which font drew it, for kerning against the next glyph
  int advance = 0;  // pen advance in pixels
  int penX = 0;     // column of the pen position (a glyph may reach left of it)
  int ascent = 0;   // rows from the top of the bitmap to the baseline
  int width = 0;    // 0 when nothing could be drawn
  int height = 0;
  std::vector<uint8_t> coverage;  // the letter: width * height, top row first
  std::vector<uint8_t> outline;   // the ring around it, the same size; empty when not outlined
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;

  virtual FontMetrics Metrics(int sizePx) = 0;
  // Draws the character with the first font that has it; one no font has is drawn by the first
  // font (its "missing" box), visibly. `outlinePx` > 0 draws its outline ring too; `bold` draws
  // it in that font's bold face. `out` is reused between calls.
  virtual void Rasterise(uint32_t codepoint, int sizePx, int outlinePx, bool bold, GlyphBitmap& out) = 0;
  // Pixels to move the pen between two characters drawn by the same font (a bold face is a font of
  // its own).
  virtual int Kerning(int font, uint32_t previous, uint32_t codepoint, int sizePx) = 0;
};

}  // namespace engine
