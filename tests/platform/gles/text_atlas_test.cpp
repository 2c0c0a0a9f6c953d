// The text atlas against a glyph source of its own: bitmaps are cropped to their ink and placed
// from the pen and the baseline, kerning applies only between glyphs of one font.
#include "platform/gles/text_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

// Every character is a 3 x 2 block of ink at column 2, row 1 of an 8 x 6 bitmap whose pen is at
// column 1 and baseline at row 4; 'b' comes from a second font.
class BlockGlyphs final : public engine::GlyphSource {
 public:
  engine::FontMetrics Metrics(int) override { return {.ascent = 4, .lineHeight = 6}; }
  void Rasterise(uint32_t codepoint, int, int, bool, engine::GlyphBitmap& out) override {
    ++rasterised;
    out.font = codepoint == 'b' ? 1 : 0;
    out.advance = 5;
    out.penX = 1;
    out.ascent = 4;
    out.width = 8;
    out.height = 6;
    out.coverage.assign(48, 0);
    for (int y = 1; y < 3; ++y) {
      for (int x = 2; x < 5; ++x) out.coverage[static_cast<size_t>(y * 8 + x)] = 255;
    }
  }
  int Kerning(int, uint32_t, uint32_t, int) override { return -1; }

  int rasterised = 0;
};

TEST(TextAtlas, GlyphsAreCroppedToTheirInkAndKernedWithinOneFont) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = SdlWindow::Create({.width = 64, .height = 64, .vsync = false}, error);
  ASSERT_NE(window, nullptr) << error;
  auto source = std::make_unique<BlockGlyphs>();
  BlockGlyphs& glyphs = *source;
  auto texture = UiAtlas::Create({.size = 64}, error);
  ASSERT_NE(texture, nullptr) << error;
  auto atlas = TextAtlas::Create(*texture, std::move(source), error);
  ASSERT_NE(atlas, nullptr) << error;

  texture->BeginFrame();
  atlas->BeginFrame();
  const TextLayout& layout = atlas->Layout("aab\na", 12.0f);
  EXPECT_EQ(glyphs.rasterised, 2);  // 'a' once, 'b' once
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[0].width, 14.0f);  // 5, kerned -1 to 'a', unkerned to 'b' of another font
  ASSERT_EQ(layout.glyphs.size(), 4u);
  const float expectedX[] = {1.0f, 5.0f, 10.0f, 1.0f};
  const float expectedY[] = {1.0f, 1.0f, 1.0f, 7.0f};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(layout.glyphs[i].min, glm::vec2(expectedX[i], expectedY[i]));
    EXPECT_EQ(layout.glyphs[i].max - layout.glyphs[i].min, glm::vec2(3.0f, 2.0f));
  }
  EXPECT_EQ(layout.height, 12.0f);
}

TEST(TextAtlas, NoGlyphSourceOrABadSizeIsAClearError) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto window = SdlWindow::Create({.width = 64, .height = 64, .vsync = false}, error);
  ASSERT_NE(window, nullptr) << error;
  auto texture = UiAtlas::Create({}, error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(TextAtlas::Create(*texture, nullptr, error), nullptr);
  EXPECT_EQ(error, "text: no glyph source given");
  EXPECT_EQ(UiAtlas::Create({.size = 8}, error), nullptr);
  EXPECT_EQ(error, "ui: atlas size 8 is outside 64..4096");
}

}  // namespace
}  // namespace platform
