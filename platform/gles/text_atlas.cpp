// Text atlas: glyph cropping and outline composing, label layout and its cache.
//
// [SECTION] fonts and glyphs
// [SECTION] labels
#include "platform/gles/text_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"

namespace platform {
namespace {

constexpr int MIN_FONT_PX = 4;
constexpr int MAX_FONT_PX = 256;
// Labels beyond this many are dropped once they go a frame undrawn (a score that keeps changing
// would otherwise grow the cache for ever).
constexpr size_t MAX_CACHED_LABELS = 256;

}  // namespace

// [SECTION] fonts and glyphs

std::unique_ptr<TextAtlas> TextAtlas::Create(UiAtlas& atlas, std::unique_ptr<engine::GlyphSource> source,
                                             std::string& error) {
  if (source == nullptr) {
    error = "text: no glyph source given";
    return nullptr;
  }
  std::unique_ptr<TextAtlas> text(new TextAtlas(atlas));
  text->source_ = std::move(source);
  text->atlasGeneration_ = atlas.Generation();
  return text;
}

// The source is asked once per size; BeginFrame leaves these in place, as they hold nothing from
// the atlas.
const engine::FontMetrics& TextAtlas::Metrics(int sizePx) {
  auto found = metrics_.find(sizePx);
  if (found != metrics_.end()) return found->second;
  return metrics_.emplace(sizePx, source_->Metrics(sizePx)).first->second;
}

const TextAtlas::Glyph& TextAtlas::GlyphFor(uint32_t codepoint, int sizePx, int outlinePx, bool bold) {
  // Bold takes bit 63, the outline the bits from 48, the size those from 32 and the codepoint the
  // low 32: 0x41 at 16 px with a ring of 2, not bold, is 0x0002001000000041. Layout's clamps keep
  // size and outline inside their fields.
  const uint64_t key = (static_cast<uint64_t>(bold) << 63) | (static_cast<uint64_t>(outlinePx) << 48) |
                       (static_cast<uint64_t>(sizePx) << 32) | codepoint;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  // Stored before rasterising, so a glyph that ends up without a region is not tried again until
  // BeginFrame clears the map.
  Glyph& glyph = glyphs_[key];
  Rasterise(glyph, codepoint, sizePx, outlinePx, bold);
  return glyph;
}

void TextAtlas::Rasterise(Glyph& glyph, uint32_t codepoint, int sizePx, int outlinePx, bool bold) {
  ++rasterisedGlyphs_;
  engine::GlyphBitmap& bitmap = bitmap_;
  bitmap.width = bitmap.height = 0;
  // The bitmap is shared by all glyphs, and a ring left from the one before would mark this one as
  // outlined.
  bitmap.outline.clear();
  source_->Rasterise(codepoint, sizePx, outlinePx, bold, bitmap);
  // Set ahead of the early returns below: a space, or a glyph the atlas has no room for, still
  // moves the pen.
  glyph.font = bitmap.font;
  glyph.advance = bitmap.advance;
  [[maybe_unused]] const size_t texels = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
  ENGINE_ASSERT(texels <= bitmap.coverage.size(), "a glyph source gave less coverage than its bitmap's size");
  const bool outlined = !bitmap.outline.empty();
  ENGINE_ASSERT(!outlined || texels <= bitmap.outline.size(), "a glyph source gave a ring smaller than its bitmap");

  // Letter over ring, as the label shows them: the union's coverage, and how much of it is letter.
  const auto composed = [&bitmap, outlined](int x, int y, uint8_t& letterShare) -> uint8_t {
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x);
    const int letter = bitmap.coverage[i];
    if (!outlined) {
      letterShare = 255;
      return static_cast<uint8_t>(letter);
    }
    const int ring = bitmap.outline[i];
    // The ring fills only what the letter leaves open, rounded to nearest, so the sum stays within
    // 255. Letter 128 over ring 255 gives 128 + 127 = 255, with a letter share of 128.
    const int both = letter + (ring * (255 - letter) + 127) / 255;
    letterShare = both > 0 ? static_cast<uint8_t>((letter * 255 + both / 2) / both) : 0;
    return static_cast<uint8_t>(both);
  };
  // Keep only the covered texels.
  glm::ivec2 low(bitmap.width, bitmap.height);
  // Stays at -1 when no texel is covered, which is how a blank glyph is told apart below.
  glm::ivec2 high(-1, -1);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      uint8_t share = 0;
      if (composed(x, y, share) == 0) continue;
      low = glm::min(low, glm::ivec2(x, y));
      high = glm::max(high, glm::ivec2(x, y));
    }
  }
  if (high.x < 0) return;
  // Both corners are inclusive, hence the 1.
  const glm::ivec2 extent = high - low + 1;
  texels_.resize(static_cast<size_t>(extent.x) * static_cast<size_t>(extent.y) * 4);
  for (int y = 0; y < extent.y; ++y) {
    for (int x = 0; x < extent.x; ++x) {
      uint8_t* texel = &texels_[(static_cast<size_t>(y) * static_cast<size_t>(extent.x) + static_cast<size_t>(x)) * 4];
      uint8_t share = 0;
      // Alpha carries the coverage of letter and ring together, the colour channels the letter's
      // share of it. Each texel is written in full, since the buffer still holds the last glyph.
      texel[3] = composed(low.x + x, low.y + y, share);
      texel[0] = texel[1] = texel[2] = share;
    }
  }
  AtlasRegion region;
  if (!atlas_.Add(extent, texels_, region)) return;
  // Measured from the pen and the baseline, with the cropped margin added back: a first covered
  // row of 4 under an ascent of 20 gives -16, so 16 px above the baseline.
  glyph.offset = glm::vec2(static_cast<float>(low.x - bitmap.penX), static_cast<float>(low.y - bitmap.ascent));
  glyph.size = glm::vec2(extent);
  glyph.uvMin = region.uvMin;
  glyph.uvMax = region.uvMax;
}

// [SECTION] labels

size_t TextAtlas::LabelHash::operator()(const LabelKeyView& key) const {
  // Outline and weight are left out of the hash: labels that differ only there collide and are
  // told apart by comparing keys.
  return std::hash<std::string_view>()(key.text) ^ (static_cast<size_t>(key.sizePx) * 0x9E3779B97F4A7C15ull);
}

void TextAtlas::BeginFrame() {
  if (atlas_.Generation() != atlasGeneration_) {
    atlasGeneration_ = atlas_.Generation();
    glyphs_.clear();
    // Labels go with the glyphs because their quads hold copies of the glyphs' atlas coordinates.
    labels_.clear();
  }
  if (labels_.size() > MAX_CACHED_LABELS) {
    // `frame_` still has the last frame's number here, so labels laid out or reused in that frame
    // stay, even if they alone exceed the limit. Counting up before this would drop them all.
    std::erase_if(labels_, [this](const auto& entry) { return entry.second.lastUsedFrame != frame_; });
  }
  ++frame_;
}

const TextLayout& TextAtlas::Layout(std::string_view utf8, float sizePx, int outlinePx, bool bold) {
  // Sizes are whole pixels, so 15.6 and 16.4 share a label. The key holds the size and outline as
  // asked, before clamping, so a repeated odd size is found again and logs its error only once
  // while cached.
  const int requested = static_cast<int>(std::lround(sizePx));
  auto found = labels_.find(LabelKeyView{utf8, requested, outlinePx, bold});
  if (found != labels_.end()) {
    found->second.lastUsedFrame = frame_;
    return found->second;
  }
  ++laidOutLabels_;
  TextLayout& layout = labels_[LabelKey{std::string(utf8), requested, outlinePx, bold}];
  layout.lastUsedFrame = frame_;
  const int px = std::clamp(requested, MIN_FONT_PX, MAX_FONT_PX);
  if (px != requested) {
    engine::log::Error("text: font size {} of '{}' is outside {}..{} px, drawn at {}", sizePx, utf8, MIN_FONT_PX,
                       MAX_FONT_PX, px);
  }
  // A ring wider than a quarter of the letters would swallow them.
  const int outline = std::clamp(outlinePx, 0, std::max(1, px / 4));
  const engine::FontMetrics& metrics = Metrics(px);
  layout.lineHeight = static_cast<float>(metrics.lineHeight);

  bool valid = true;
  TextLine line;
  int penX = 0;
  int previousFont = -1;
  uint32_t previous = 0;
  // Runs at each newline and once after the text, so empty text has one line and "a\n" has two,
  // the second empty. The width is the pen's travel, not the inked extent.
  const auto endLine = [&] {
    line.width = static_cast<float>(penX);
    line.glyphCount = static_cast<uint32_t>(layout.glyphs.size()) - line.firstGlyph;
    layout.lines.push_back(line);
    line = TextLine{.firstGlyph = static_cast<uint32_t>(layout.glyphs.size())};
    penX = 0;
    // No font counts as previous at a line's start, so kerning does not reach across the break.
    previousFont = -1;
  };
  for (size_t at = 0; at < utf8.size();) {
    const size_t from = at;
    const uint32_t codepoint = engine::NextCodepoint(utf8, at);
    // A malformed byte is replaced and stepped over alone; a written U+FFFD takes three bytes.
    if (codepoint == engine::REPLACEMENT_CHARACTER && at - from == 1) valid = false;
    if (codepoint == '\n') {
      endLine();
      continue;
    }
    // Other control characters are skipped without touching the pen or `previous`, so the letters
    // on either side of a tab are kerned as neighbours.
    if (codepoint < 0x20 || codepoint == 0x7F) continue;
    const Glyph& glyph = GlyphFor(codepoint, px, outline, bold);
    // Kerning is asked for only when both glyphs come from the same font.
    if (previousFont == glyph.font) {
      penX += source_->Kerning(glyph.font, previous, codepoint, px);
    }
    if (glyph.size.x > 0.0f) {
      // Finished lines push the baseline down: with a line height of 20 and an ascent of 15 the
      // second line's baseline is at 35.
      const float baseline =
          static_cast<float>(layout.lines.size()) * layout.lineHeight + static_cast<float>(metrics.ascent);
      const glm::vec2 topLeft(static_cast<float>(penX) + glyph.offset.x, baseline + glyph.offset.y);
      layout.glyphs.push_back({topLeft, topLeft + glyph.size, glyph.uvMin, glyph.uvMax});
    }
    penX += glyph.advance;
    previousFont = glyph.font;
    previous = codepoint;
  }
  endLine();
  layout.height = static_cast<float>(layout.lines.size()) * layout.lineHeight;
  if (!valid) engine::log::Error("text: label '{}' is not valid UTF-8; bad bytes drawn as U+FFFD", utf8);
  return layout;
}

}  // namespace platform
