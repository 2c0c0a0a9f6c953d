// Glyphs for the text atlas from font files, rasterised by SDL_ttf.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/glyph_source.h"

namespace platform {

inline constexpr const char* LATIN_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* LATIN_BOLD_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* CJK_FONT_PATH = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

struct TtfFontsDesc {
  // In priority order: each character comes from the first font that has it. Droid Sans Fallback
  // carries the Chinese but no Latin letters, so a Latin font goes first.
  std::vector<std::string> fontPaths{LATIN_FONT_PATH, CJK_FONT_PATH};
  // The bold face of each font, in the same order. A font with none here (past the end, or empty),
  // or whose file cannot be read, is emboldened by the rasteriser.
  std::vector<std::string> boldFontPaths{LATIN_BOLD_FONT_PATH};
};

class TtfGlyphSource final : public engine::GlyphSource {
 public:
  // nullptr with `error` naming the font when one cannot be read or is not a font.
  static std::unique_ptr<TtfGlyphSource> Create(const TtfFontsDesc& desc, std::string& error);
  ~TtfGlyphSource() override;
  TtfGlyphSource(const TtfGlyphSource&) = delete;
  TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

  engine::FontMetrics Metrics(int sizePx) override;
  void Rasterise(uint32_t codepoint, int sizePx, int outlinePx, bool bold, engine::GlyphBitmap& out) override;
  int Kerning(int font, uint32_t previous, uint32_t codepoint, int sizePx) override;

 private:
  // One opened face, at the size it was last set to.
  struct Face {
    TTF_Font* handle = nullptr;
    int sizePx = 0;
  };
  struct Font {
    std::string path;      // FreeType reads the file as it needs: a CJK font is 4 MB
    std::string boldPath;  // empty: the regular file, emboldened
    // One face per weight and outline width (bold << 24 | outline), opened on demand (SDL_ttf keeps
    // the style and the outline as states of the face) and set to each size as it is asked for: a
    // face per size would hold the font's tables once more each time. The atlas rasterises a glyph
    // once per size, so resizing costs little.
    std::map<int, Face> faces;
  };

  TtfGlyphSource() = default;
  TTF_Font* FontAt(int font, int sizePx, int outlinePx = 0, bool bold = false);

  std::vector<Font> fonts_;
  bool started_ = false;  // TTF_Init succeeded, so TTF_Quit is owed
};

}  // namespace platform
