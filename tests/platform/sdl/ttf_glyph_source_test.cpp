// Glyphs from font files: each character from the first font that has it, and fonts that cannot
// be used are a clear error for the caller.
#include "platform/sdl/ttf_glyph_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <glm/vec4.hpp>

namespace platform {
namespace {

// Rasterises single characters through TtfGlyphSource and judges the coverage bitmaps by
// measurement rather than against stored pictures. Ink counts the pixels touched at all, InkBounds
// finds where they lie, and the bold test sums their strength. The character pairs are picked so
// that both the Latin and the Chinese font are exercised. Each test creates its own source, and
// Create reports failure as a null pointer with a text in error, so the tests assert on the
// pointer before using it.
int Ink(const engine::GlyphBitmap& glyph) {
  return static_cast<int>(std::count_if(glyph.coverage.begin(), glyph.coverage.end(), [](uint8_t a) { return a > 0; }));
}

TEST(TtfGlyphSource, LatinAndChineseComeFromTheFirstFontThatHasThem) {
  std::string error;
  auto source = TtfGlyphSource::Create({}, error);
  ASSERT_NE(source, nullptr) << error;
  engine::GlyphBitmap glyph;
  source->Rasterise('W', 30, 0, false, glyph);
  EXPECT_EQ(glyph.font, 0);
  EXPECT_GT(glyph.advance, 0);
  EXPECT_EQ(glyph.coverage.size(), static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
  EXPECT_GT(Ink(glyph), 0);
  // Kept aside because the same glyph object is overwritten by the next Rasterise; the line's
  // ascent is compared with it below.
  const int ascent = glyph.ascent;
  source->Rasterise(U'领', 30, 0, false, glyph);
  EXPECT_EQ(glyph.font, 1);
  EXPECT_GT(Ink(glyph), 0);
  const engine::FontMetrics metrics = source->Metrics(30);
  EXPECT_GE(metrics.ascent, ascent);
  EXPECT_GT(metrics.lineHeight, 0);
  // A space has nothing to draw but must still move the pen.
  source->Rasterise(' ', 30, 0, false, glyph);
  EXPECT_EQ(Ink(glyph), 0);
  EXPECT_GT(glyph.advance, 0);
}

// The ink's bounds in a coverage bitmap as {minX, minY, maxX, maxY}.
glm::ivec4 InkBounds(const std::vector<uint8_t>& coverage, int width, int height) {
  // Starts inside out, so the first inked pixel sets all four sides. In a 5 x 4 bitmap with ink at
  // (3, 1) and (1, 2), the bounds go from (5, 4, -1, -1) to (3, 1, 3, 1) and then (1, 1, 3, 2).
  // The maxima are inclusive, and a bitmap without ink returns the starting value.
  glm::ivec4 bounds(width, height, -1, -1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (coverage[static_cast<size_t>(y * width + x)] == 0) continue;
      bounds = glm::ivec4(std::min(bounds.x, x), std::min(bounds.y, y), std::max(bounds.z, x), std::max(bounds.w, y));
    }
  }
  return bounds;
}

TEST(TtfGlyphSource, AnOutlinedGlyphHoldsItsLetterAndARingAroundItInOneGrownBitmap) {
  std::string error;
  auto source = TtfGlyphSource::Create({}, error);
  ASSERT_NE(source, nullptr) << error;
  constexpr int OUTLINE = 3;
  for (const uint32_t codepoint : {uint32_t{'O'}, uint32_t{U'领'}}) {
    SCOPED_TRACE(codepoint);
    engine::GlyphBitmap plain;
    source->Rasterise(codepoint, 40, 0, false, plain);
    EXPECT_TRUE(plain.outline.empty());
    engine::GlyphBitmap outlined;
    source->Rasterise(codepoint, 40, OUTLINE, false, outlined);
    // Both layers share one width and height, so InkBounds below can read either with the same
    // dimensions; a mismatch must stop the test first.
    ASSERT_EQ(outlined.outline.size(), outlined.coverage.size());
    EXPECT_EQ(outlined.width, plain.width + 2 * OUTLINE);
    EXPECT_EQ(outlined.height, plain.height + 2 * OUTLINE);
    EXPECT_EQ(outlined.penX, plain.penX + OUTLINE);
    EXPECT_EQ(outlined.ascent, plain.ascent + OUTLINE);
    EXPECT_EQ(outlined.advance, plain.advance) << "an outline does not move the next letter";
    // The letter sits where it was, moved by the outline; the ring reaches the outline beyond it.
    const glm::ivec4 letter = InkBounds(plain.coverage, plain.width, plain.height);
    // Adding OUTLINE shifts all four bounds: a letter at (4, 10, 20, 38) must be found at (7, 13,
    // 23, 41), its size unchanged.
    EXPECT_EQ(InkBounds(outlined.coverage, outlined.width, outlined.height), letter + OUTLINE);
    const glm::ivec4 ring = InkBounds(outlined.outline, outlined.width, outlined.height);
    // The ring reaches 3 pixels left of the letter, but the letter itself moved 3 right, so the
    // near edges cancel out to the plain position. On the far side both add up, giving 6. One
    // pixel of slack allows for rounding of soft edges.
    EXPECT_NEAR(ring.x, letter.x, 1);
    EXPECT_NEAR(ring.y, letter.y, 1);
    EXPECT_NEAR(ring.z, letter.z + 2 * OUTLINE, 1);
    EXPECT_NEAR(ring.w, letter.w + 2 * OUTLINE, 1);
  }
}

// The bold face draws heavier strokes: its own file for the Latin font, the rasteriser's emboldening
// for one without (the Chinese font, or a bold file that cannot be read); each is a font of its
// own for kerning.
TEST(TtfGlyphSource, ABoldGlyphIsHeavierInEveryFontWithABoldFileOrWithout) {
  // Sums the coverage instead of counting pixels as Ink does, so strokes that only darken their
  // edge pixels also weigh more.
  const auto ink = [](const engine::GlyphBitmap& g) {
    long sum = 0;
    for (const uint8_t c : g.coverage) sum += c;
    return sum;
  };
  struct Case {
    const char* name;
    TtfFontsDesc fonts;
  };
  // The first case keeps the default fonts, the second empties the bold list, and the third names
  // a file that does not exist. Create must succeed in all three, since a missing bold face is no
  // reason to fail.
  const Case cases[] = {{"own bold file", {}},
                        {"emboldened", {.boldFontPaths = {}}},
                        {"an unreadable bold file", {.boldFontPaths = {"/nonexistent/Bold.ttf"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto source = TtfGlyphSource::Create(c.fonts, error);
    ASSERT_NE(source, nullptr) << error;
    for (const uint32_t codepoint : {uint32_t{'8'}, uint32_t{U'领'}}) {
      engine::GlyphBitmap regular;
      engine::GlyphBitmap bold;
      source->Rasterise(codepoint, 60, 0, false, regular);
      source->Rasterise(codepoint, 60, 0, true, bold);
      // Bold must be more than a tenth heavier: a regular sum of 1000 needs a bold one above 1100.
      // Multiplying before dividing keeps the integer arithmetic from losing the tenth.
      EXPECT_GT(ink(bold), ink(regular) * 11 / 10) << codepoint;
      EXPECT_NE(bold.font, regular.font);
    }
  }
}

TEST(TtfGlyphSource, AMissingFileOrOneThatIsNotAFontIsAClearErrorForTheCaller) {
  // A file that exists and can be read but holds plain text, to tell a bad font apart from a
  // missing path.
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
  // The good Latin font comes first in both file cases, so the error has to name the second path,
  // the one at fault, and one usable font does not make up for it.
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
