// Text atlas: glyph cropping and shelf packing, label layout and its cache.
//
// [SECTION] UTF-8
// [SECTION] fonts and glyphs
// [SECTION] labels
#include "platform/gles/text_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/common.hpp>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace platform {
namespace {

constexpr int MIN_FONT_PX = 4;
constexpr int MAX_FONT_PX = 256;
constexpr int GLYPH_PADDING = 1;  // a clear texel between glyphs, so a quad edge never samples its neighbour
// Labels beyond this many are dropped once they go a frame undrawn (a score that keeps changing
// would otherwise grow the cache for ever).
constexpr size_t MAX_CACHED_LABELS = 256;
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// [SECTION] UTF-8

// Decodes the character at `at` and moves past it; a malformed sequence gives U+FFFD and clears
// `valid`, moving one byte on.
uint32_t NextCodepoint(std::string_view text, size_t& at, bool& valid) {
  const auto lead = static_cast<uint8_t>(text[at]);
  int length;
  uint32_t codepoint;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07u;
  } else {
    valid = false;
    ++at;
    return REPLACEMENT_CHARACTER;
  }
  if (at + static_cast<size_t>(length) > text.size()) {
    valid = false;
    ++at;
    return REPLACEMENT_CHARACTER;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[at + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      valid = false;
      ++at;
      return REPLACEMENT_CHARACTER;
    }
    codepoint = (codepoint << 6) | (next & 0x3Fu);
  }
  constexpr uint32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codepoint < SHORTEST[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    valid = false;
    ++at;
    return REPLACEMENT_CHARACTER;
  }
  at += static_cast<size_t>(length);
  return codepoint;
}

}  // namespace

// [SECTION] fonts and glyphs

std::unique_ptr<TextAtlas> TextAtlas::Create(const TextAtlasDesc& desc, std::unique_ptr<GlyphSource> source,
                                             std::string& error) {
  if (source == nullptr) {
    error = "text: no glyph source given";
    return nullptr;
  }
  if (desc.atlasSize < 64 || desc.atlasSize > 4096) {
    error = "text: atlas size " + std::to_string(desc.atlasSize) + " is outside 64..4096";
    return nullptr;
  }
  std::unique_ptr<TextAtlas> atlas(new TextAtlas());
  atlas->source_ = std::move(source);
  atlas->size_ = desc.atlasSize;
  atlas->pixels_.assign(static_cast<size_t>(desc.atlasSize) * desc.atlasSize * 4, 0);
  glGenTextures(1, &atlas->texture_);
  glBindTexture(GL_TEXTURE_2D, atlas->texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.atlasSize, desc.atlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Glyphs are drawn at the size they were rasterised at, on whole pixels: nearest is exact, and
  // cheaper to sample than linear.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlas->ClearAtlas();
  atlas->Upload();
  return atlas;
}

TextAtlas::~TextAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

const FontMetrics& TextAtlas::Metrics(int sizePx) {
  auto found = metrics_.find(sizePx);
  if (found != metrics_.end()) return found->second;
  return metrics_.emplace(sizePx, source_->Metrics(sizePx)).first->second;
}

const TextAtlas::Glyph& TextAtlas::GlyphFor(uint32_t codepoint, int sizePx) {
  const uint64_t key = (static_cast<uint64_t>(sizePx) << 32) | codepoint;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  Glyph& glyph = glyphs_[key];
  Rasterise(glyph, codepoint, sizePx);
  return glyph;
}

void TextAtlas::Rasterise(Glyph& glyph, uint32_t codepoint, int sizePx) {
  ++rasterisedGlyphs_;
  GlyphBitmap& bitmap = bitmap_;
  bitmap.width = bitmap.height = 0;
  source_->Rasterise(codepoint, sizePx, bitmap);
  glyph.font = bitmap.font;
  glyph.advance = bitmap.advance;
  ENGINE_ASSERT(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height) <= bitmap.coverage.size(),
                "a glyph source gave less coverage than its bitmap's size");

  // Keep only the covered texels.
  const auto alphaAt = [&bitmap](int x, int y) {
    return bitmap.coverage[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)];
  };
  glm::ivec2 low(bitmap.width, bitmap.height);
  glm::ivec2 high(-1, -1);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (alphaAt(x, y) == 0) continue;
      low = glm::min(low, glm::ivec2(x, y));
      high = glm::max(high, glm::ivec2(x, y));
    }
  }
  if (high.x < 0) return;
  const glm::ivec2 extent = high - low + 1;
  glm::ivec2 at(0);
  if (!Pack(extent.x, extent.y, at)) return;
  for (int y = 0; y < extent.y; ++y) {
    for (int x = 0; x < extent.x; ++x) {
      uint8_t* texel = &pixels_[(static_cast<size_t>(at.y + y) * size_ + at.x + x) * 4];
      texel[0] = texel[1] = texel[2] = 255;
      texel[3] = alphaAt(low.x + x, low.y + y);
    }
  }
  MarkDirty(at.y, at.y + extent.y);
  glyph.offset = glm::vec2(static_cast<float>(low.x - bitmap.penX), static_cast<float>(low.y - bitmap.ascent));
  glyph.size = glm::vec2(extent);
  glyph.uvMin = glm::vec2(at) / static_cast<float>(size_);
  glyph.uvMax = glm::vec2(at + extent) / static_cast<float>(size_);
}

bool TextAtlas::Pack(int width, int height, glm::ivec2& at) {
  const int paddedWidth = width + GLYPH_PADDING;
  const int paddedHeight = height + GLYPH_PADDING;
  if (shelfCursor_.x + paddedWidth > size_) {
    shelfCursor_ = glm::ivec2(0, shelfCursor_.y + shelfHeight_);
    shelfHeight_ = 0;
  }
  if (paddedWidth > size_ || shelfCursor_.y + paddedHeight > size_) {
    if (!clearPending_) {
      engine::log::Error("text: glyph atlas ({} px) is full after {} glyphs; it is refilled next frame", size_,
                         glyphs_.size());
    }
    clearPending_ = true;
    return false;
  }
  at = shelfCursor_;
  shelfCursor_.x += paddedWidth;
  shelfHeight_ = std::max(shelfHeight_, paddedHeight);
  return true;
}

void TextAtlas::ClearAtlas() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  glyphs_.clear();
  labels_.clear();
  shelfCursor_ = glm::ivec2(0);
  shelfHeight_ = 0;
  MarkDirty(0, size_);
  clearPending_ = false;
}

void TextAtlas::MarkDirty(int top, int bottom) {
  if (dirtyTop_ >= dirtyBottom_) {
    dirtyTop_ = top;
    dirtyBottom_ = bottom;
    return;
  }
  dirtyTop_ = std::min(dirtyTop_, top);
  dirtyBottom_ = std::max(dirtyBottom_, bottom);
}

void TextAtlas::Upload() {
  if (dirtyTop_ >= dirtyBottom_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, size_, dirtyBottom_ - dirtyTop_, GL_RGBA, GL_UNSIGNED_BYTE,
                  &pixels_[static_cast<size_t>(dirtyTop_) * size_ * 4]);
  dirtyTop_ = dirtyBottom_ = 0;
}

// [SECTION] labels

size_t TextAtlas::LabelHash::operator()(const LabelKeyView& key) const {
  return std::hash<std::string_view>()(key.text) ^ (static_cast<size_t>(key.sizePx) * 0x9E3779B97F4A7C15ull);
}

void TextAtlas::BeginFrame() {
  if (clearPending_) ClearAtlas();
  if (labels_.size() > MAX_CACHED_LABELS) {
    std::erase_if(labels_, [this](const auto& entry) { return entry.second.lastUsedFrame != frame_; });
  }
  ++frame_;
}

const TextLayout& TextAtlas::Layout(std::string_view utf8, float sizePx) {
  const int requested = static_cast<int>(std::lround(sizePx));
  auto found = labels_.find(LabelKeyView{utf8, requested});
  if (found != labels_.end()) {
    found->second.lastUsedFrame = frame_;
    return found->second;
  }
  ++laidOutLabels_;
  TextLayout& layout = labels_[LabelKey{std::string(utf8), requested}];
  layout.lastUsedFrame = frame_;
  const int px = std::clamp(requested, MIN_FONT_PX, MAX_FONT_PX);
  if (px != requested) {
    engine::log::Error("text: font size {} of '{}' is outside {}..{} px, drawn at {}", sizePx, utf8, MIN_FONT_PX,
                       MAX_FONT_PX, px);
  }
  const FontMetrics& metrics = Metrics(px);
  layout.lineHeight = static_cast<float>(metrics.lineHeight);

  bool valid = true;
  TextLine line;
  int penX = 0;
  int previousFont = -1;
  uint32_t previous = 0;
  const auto endLine = [&] {
    line.width = static_cast<float>(penX);
    line.glyphCount = static_cast<uint32_t>(layout.glyphs.size()) - line.firstGlyph;
    layout.lines.push_back(line);
    line = TextLine{.firstGlyph = static_cast<uint32_t>(layout.glyphs.size())};
    penX = 0;
    previousFont = -1;
  };
  for (size_t at = 0; at < utf8.size();) {
    const uint32_t codepoint = NextCodepoint(utf8, at, valid);
    if (codepoint == '\n') {
      endLine();
      continue;
    }
    if (codepoint < 0x20 || codepoint == 0x7F) continue;
    const Glyph& glyph = GlyphFor(codepoint, px);
    if (previousFont == glyph.font) {
      penX += source_->Kerning(glyph.font, previous, codepoint, px);
    }
    if (glyph.size.x > 0.0f) {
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
