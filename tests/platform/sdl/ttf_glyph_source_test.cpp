// Glyphs from font files: each character from the first font that has it, and fonts that cannot
// be used are a clear error for the caller.
#include "platform/sdl/ttf_glyph_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace platform {
namespace {

int Ink(const GlyphBitmap& glyph) {
  return static_cast<int>(std::count_if(glyph.coverage.begin(), glyph.coverage.end(), [](uint8_t a) { return a > 0; }));
}

TEST(TtfGlyphSource, LatinAndChineseComeFromTheFirstFontThatHasThem) {
  std::string error;
  auto source = TtfGlyphSource::Create({}, error);
  ASSERT_NE(source, nullptr) << error;
  GlyphBitmap glyph;
  source->Rasterise('W', 30, glyph);
  EXPECT_EQ(glyph.font, 0);
  EXPECT_GT(glyph.advance, 0);
  EXPECT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
  EXPECT_GT(Ink(glyph), 0);
  const int ascent = glyph.ascent;
  source->Rasterise(U'领', 30, glyph);
  EXPECT_EQ(glyph.font, 1);
  EXPECT_GT(Ink(glyph), 0);
  const FontMetrics metrics = source->Metrics(30);
  EXPECT_GE(metrics.ascent, ascent);
  EXPECT_GT(metrics.lineHeight, 0);
  source->Rasterise(' ', 30, glyph);
  EXPECT_EQ(Ink(glyph), 0);
  EXPECT_GT(glyph.advance, 0);
}

TEST(TtfGlyphSource, AMissingFileOrOneThatIsNotAFontIsAClearErrorForTheCaller) {
  const std::filesystem::path notAFont = std::filesystem::temp_directory_path() / "quintara_not_a_font.ttf";
  FILE* file = std::fopen(notAFont.string().c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("plain text", file);
  std::fclose(file);
  struct Case {
    std::vector<std::string> paths;
    std::string named;
    const char* expected;
  };
  const Case cases[] = {{{LATIN_FONT_PATH, "/nonexistent/DroidSansFallbackFull.ttf"},
                         "/nonexistent/DroidSansFallbackFull.ttf",
                         "could not be read"},
                        {{LATIN_FONT_PATH, notAFont.string()}, notAFont.string(), "is not a font"},
                        {{}, "", "no font given"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string error;
    EXPECT_EQ(TtfGlyphSource::Create({.fontPaths = c.paths}, error), nullptr);
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  std::filesystem::remove(notAFont);
}

}  // namespace
}  // namespace platform
