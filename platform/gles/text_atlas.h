// Text for the UI: glyphs rasterised once per (character, size) into one atlas texture, and each
// label laid out once per (text, size) and kept while it is drawn. The glyphs come from a
// GlyphSource; the atlas only packs, lays out and uploads.
//
// [SECTION] description and layout types
// [SECTION] TextAtlas
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gles/glyph_source.h"

namespace platform {

// [SECTION] description and layout types

struct TextAtlasDesc {
  int atlasSize = 1024;  // pixels per side of the square RGBA atlas
};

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

// [SECTION] TextAtlas

class TextAtlas {
 public:
  // Needs a current GL context. nullptr with `error` set for a bad size or no glyph source.
  static std::unique_ptr<TextAtlas> Create(const TextAtlasDesc& desc, std::unique_ptr<GlyphSource> source,
                                           std::string& error);
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // Once per frame before any Layout: drops labels no longer drawn, and refills a full atlas.
  void BeginFrame();
  // The label's layout; made on first use, then the same until it goes out of use. Valid until
  // the next BeginFrame.
  const TextLayout& Layout(std::string_view utf8, float sizePx);
  // Sends glyphs rasterised since the last upload to the texture; call before drawing.
  void Upload();

  GLuint Texture() const { return texture_; }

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
  };
  struct LabelKeyView {
    std::string_view text;
    int sizePx;
  };
  struct LabelHash {
    using is_transparent = void;
    size_t operator()(const LabelKeyView& key) const;
    size_t operator()(const LabelKey& key) const { return (*this)(LabelKeyView{key.text, key.sizePx}); }
  };
  struct LabelEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.sizePx == b.sizePx && std::string_view(a.text) == std::string_view(b.text);
    }
  };

  TextAtlas() = default;
  const FontMetrics& Metrics(int sizePx);
  const Glyph& GlyphFor(uint32_t codepoint, int sizePx);
  void Rasterise(Glyph& glyph, uint32_t codepoint, int sizePx);
  bool Pack(int width, int height, glm::ivec2& at);
  void ClearAtlas();
  void MarkDirty(int top, int bottom);

  std::unique_ptr<GlyphSource> source_;
  GlyphBitmap bitmap_;  // reused by every rasterising
  int size_ = 0;
  std::vector<uint8_t> pixels_;  // RGBA: white with the glyph's coverage in alpha
  GLuint texture_ = 0;
  glm::ivec2 shelfCursor_{0};  // next free spot on the current shelf
  int shelfHeight_ = 0;
  int dirtyTop_ = 0;  // rows waiting for upload: [dirtyTop_, dirtyBottom_)
  int dirtyBottom_ = 0;
  bool clearPending_ = false;
  std::unordered_map<uint64_t, Glyph> glyphs_;  // key: size << 32 | codepoint
  std::unordered_map<int, FontMetrics> metrics_;
  std::unordered_map<LabelKey, TextLayout, LabelHash, LabelEqual> labels_;
  uint64_t frame_ = 0;
  int rasterisedGlyphs_ = 0;
  int laidOutLabels_ = 0;
};

}  // namespace platform
