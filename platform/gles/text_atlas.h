// Text for the UI: glyphs rasterised once per (character, size, outline) into the UI atlas, and
// each label laid out once per (text, size, outline) and kept while it is drawn. The glyphs come
// from an engine::GlyphSource; this only crops, composes the outline, lays out and caches.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/glyph_source.h"
#include "platform/gles/text_layout.h"
#include "platform/gles/ui_atlas.h"

namespace platform {

class TextAtlas {
 public:
  // Glyphs go into `atlas`, which must outlive this. nullptr with `error` set for no glyph source.
  static std::unique_ptr<TextAtlas> Create(UiAtlas& atlas, std::unique_ptr<engine::GlyphSource> source,
                                           std::string& error);
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Once per frame before any Layout, after the atlas's: drops labels no longer drawn, and every
  // glyph and label when the atlas was emptied.
  void BeginFrame();
  // The label's layout; made on first use, then the same until it goes out of use. Valid until
  // the next BeginFrame. `outlinePx` > 0 draws each glyph with an outline ring that many pixels
  // wide. A glyph's texels hold its coverage (letter and ring) in alpha and the letter's share of
  // that coverage in red, green and blue: 1 for a plain glyph, 0 on the bare ring.
  const TextLayout& Layout(std::string_view utf8, float sizePx, int outlinePx = 0, bool bold = false);

  int RasterisedGlyphs() const { return rasterisedGlyphs_; }
  int LaidOutLabels() const { return laidOutLabels_; }

 private:
  struct Glyph {
    glm::vec2 offset{0.0f};  // from the pen position on the baseline to the quad's top-left
    glm::vec2 size{0.0f};    // 0 for blank glyphs such as a space
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    int advance = 0;
    int font = 0;  // of the glyph source, for kerning against the next glyph
  };
  struct LabelKey {
    std::string text;
    int sizePx;
    int outlinePx;
    bool bold;
  };
  struct LabelKeyView {
    std::string_view text;
    int sizePx;
    int outlinePx;
    bool bold;
  };
  struct LabelHash {
    using is_transparent = void;
    size_t operator()(const LabelKeyView& key) const;
    size_t operator()(const LabelKey& key) const {
      return (*this)(LabelKeyView{key.text, key.sizePx, key.outlinePx, key.bold});
    }
  };
  struct LabelEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.sizePx == b.sizePx && a.outlinePx == b.outlinePx && a.bold == b.bold &&
             std::string_view(a.text) == std::string_view(b.text);
    }
  };

  explicit TextAtlas(UiAtlas& atlas) : atlas_(atlas) {}
  const engine::FontMetrics& Metrics(int sizePx);
  const Glyph& GlyphFor(uint32_t codepoint, int sizePx, int outlinePx, bool bold);
  void Rasterise(Glyph& glyph, uint32_t codepoint, int sizePx, int outlinePx, bool bold);

  UiAtlas& atlas_;
  uint64_t atlasGeneration_ = 0;  // of the atlas the cached glyphs are in
  std::unique_ptr<engine::GlyphSource> source_;
  engine::GlyphBitmap bitmap_;                  // reused by every rasterising
  std::vector<uint8_t> texels_;                 // a cropped glyph's RGBA, reused
  std::unordered_map<uint64_t, Glyph> glyphs_;  // key: bold << 63 | outline << 48 | size << 32 | codepoint
  std::unordered_map<int, engine::FontMetrics> metrics_;
  std::unordered_map<LabelKey, TextLayout, LabelHash, LabelEqual> labels_;
  uint64_t frame_ = 0;
  int rasterisedGlyphs_ = 0;
  int laidOutLabels_ = 0;
};

}  // namespace platform
