// UI commands into draw lists: layout, occlusion and batching, in window pixels.
//
// [SECTION] quads and items
// [SECTION] occlusion
// [SECTION] batching
// [SECTION] commands
#include "platform/gles/ui_batcher.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/log.h"

namespace platform {
namespace {

// The outer band of a rounded panel that is blended, so that its straight sides are smoothed
// like its corners when they fall between pixels.
constexpr float EDGE_PX = 1.0f;

bool Overlap(glm::vec2 minA, glm::vec2 maxA, glm::vec2 minB, glm::vec2 maxB) {
  return minA.x < maxB.x && minB.x < maxA.x && minA.y < maxB.y && minB.y < maxA.y;
}

uint32_t PackColor(const glm::vec4& color) {
  const glm::vec4 clamped = glm::clamp(color, 0.0f, 1.0f) * 255.0f;
  return static_cast<uint32_t>(std::lround(clamped.r)) | static_cast<uint32_t>(std::lround(clamped.g)) << 8 |
         static_cast<uint32_t>(std::lround(clamped.b)) << 16 | static_cast<uint32_t>(std::lround(clamped.a)) << 24;
}

// The element's own scale; one that is no scale at all (zero, or not a number) is taken as none.
float DrawScale(const engine::UiCommand& command) {
  return command.drawScale > 0.0f && std::isfinite(command.drawScale) ? command.drawScale : 1.0f;
}

float AlignOffset(float room, engine::TextAlignX alignment) {
  switch (alignment) {
    case engine::TextAlignX::Left:
      return 0.0f;
    case engine::TextAlignX::Center:
      return room * 0.5f;
    case engine::TextAlignX::Right:
      return room;
  }
  return 0.0f;
}

float AlignOffset(float room, engine::TextAlignY alignment) {
  switch (alignment) {
    case engine::TextAlignY::Top:
      return 0.0f;
    case engine::TextAlignY::Middle:
      return room * 0.5f;
    case engine::TextAlignY::Bottom:
      return room;
  }
  return 0.0f;
}

}  // namespace

void UiBatcher::Build(const engine::RenderFrame& frame, UiBatchSources& sources, UiDrawList& out) {
  out.vertices.clear();
  out.draws.clear();
  quads_.clear();
  items_.clear();
  CollectOccluders(frame);
  for (size_t i = 0; i < frame.ui.size(); ++i) {
    const engine::UiCommand& command = frame.ui[i];
    const uint32_t color = PackColor(command.color);
    if ((color >> 24) == 0) continue;  // fully transparent
    if (command.kind == engine::UiCommandKind::Text) {
      AddText(frame, command, color, sources);
    } else {
      AddImage(frame, command, i, color, sources);
    }
  }
  if (quads_.empty()) return;
  AssignBatches(out.draws);
  FillVertices(out);
}

// [SECTION] quads and items

void UiBatcher::AddQuad(const Quad& quad) {
  if (quads_.size() >= MAX_QUADS) {
    if (!overflowReported_) engine::log::Error("ui: more than {} quads in a frame; the rest are not drawn", MAX_QUADS);
    overflowReported_ = true;
    return;
  }
  quads_.push_back(quad);
}

std::pair<glm::vec2, glm::vec2> UiBatcher::Covered(const Quad& quad) {
  if (quad.rotation == 0.0f) return {quad.min, quad.max};
  const glm::vec2 centre = (quad.shapeMin + quad.shapeMax) * 0.5f;
  const glm::vec2 half = (quad.max - quad.min) * 0.5f;
  const float c = std::abs(std::cos(quad.rotation));
  const float s = std::abs(std::sin(quad.rotation));
  const glm::vec2 reach(c * half.x + s * half.y, s * half.x + c * half.y);
  return {centre - reach, centre + reach};
}

void UiBatcher::EndItem(UiDrawKind kind) {
  const uint32_t first = items_.empty() ? 0 : items_.back().firstQuad + items_.back().quadCount;
  const auto end = static_cast<uint32_t>(quads_.size());
  if (end == first) return;
  const auto [firstMin, firstMax] = Covered(quads_[first]);
  Item item{.kind = kind,
            .texture = quads_[first].texture,
            .min = firstMin,
            .max = firstMax,
            .firstQuad = first,
            .quadCount = end - first};
  for (uint32_t i = first + 1; i < end; ++i) {
    const auto [min, max] = Covered(quads_[i]);
    item.min = glm::min(item.min, min);
    item.max = glm::max(item.max, max);
  }
  items_.push_back(item);
}

// [SECTION] occlusion

void UiBatcher::CollectOccluders(const engine::RenderFrame& frame) {
  occluders_.clear();
  for (size_t i = 0; i < frame.ui.size(); ++i) {
    const engine::UiCommand& command = frame.ui[i];
    // A turned quad hides no upright box.
    if (command.kind != engine::UiCommandKind::Quad || command.textureId != 0 || command.textLength != 0 ||
        (PackColor(command.color) >> 24) != 255 || !(command.rect.width > 0.0f && command.rect.height > 0.0f) ||
        command.rotation != 0.0f) {
      continue;
    }
    const glm::vec2 min(command.rect.x, command.rect.y);
    const glm::vec2 max = min + glm::vec2(command.rect.width, command.rect.height);
    const float radius = std::min(command.cornerRadiusPx, std::min(command.rect.width, command.rect.height) * 0.5f);
    if (radius <= 0.0f) {
      occluders_.push_back({min, max, i});
      continue;
    }
    if (radius < EDGE_PX) continue;
    // A rounded panel hides what is under its opaque middle: a band across and a band down.
    occluders_.push_back({{min.x + EDGE_PX, min.y + radius}, {max.x - EDGE_PX, max.y - radius}, i});
    occluders_.push_back({{min.x + radius, min.y + EDGE_PX}, {max.x - radius, max.y - EDGE_PX}, i});
  }
}

void UiBatcher::AddUncovered(const Quad& quad, size_t command) {
  // Beyond this many pieces a quad is drawn as it is cut so far: a cut costs vertices and draws
  // nothing less.
  constexpr size_t MAX_PIECES = 32;
  pieces_.clear();
  pieces_.emplace_back(quad.min, quad.max);
  for (const Occluder& occluder : occluders_) {
    if (occluder.command <= command) continue;
    cut_.clear();
    for (const auto& [min, max] : pieces_) {
      if (!Overlap(min, max, occluder.min, occluder.max)) {
        cut_.emplace_back(min, max);
        continue;
      }
      // Above, below, then left and right of the occluder within the piece.
      const float top = std::max(min.y, occluder.min.y);
      const float bottom = std::min(max.y, occluder.max.y);
      if (occluder.min.y > min.y) cut_.emplace_back(min, glm::vec2(max.x, occluder.min.y));
      if (occluder.max.y < max.y) cut_.emplace_back(glm::vec2(min.x, occluder.max.y), max);
      if (occluder.min.x > min.x) cut_.emplace_back(glm::vec2(min.x, top), glm::vec2(occluder.min.x, bottom));
      if (occluder.max.x < max.x) cut_.emplace_back(glm::vec2(occluder.max.x, top), glm::vec2(max.x, bottom));
    }
    if (cut_.size() > MAX_PIECES) break;
    pieces_.swap(cut_);
  }
  for (const auto& [min, max] : pieces_) {
    Quad piece = quad;
    piece.min = min;
    piece.max = max;
    AddQuad(piece);
  }
  EndItem(UiDrawKind::Blended);
}

void UiBatcher::AddOpaqueRounded(const Quad& quad) {
  const glm::vec2 size = quad.max - quad.min;
  const float r = std::min(quad.cornerRadius, std::min(size.x, size.y) * 0.5f);
  if (r < EDGE_PX) {
    AddQuad(quad);
    EndItem(UiDrawKind::Blended);
    return;
  }
  const glm::vec2 a = quad.min;
  const glm::vec2 b = quad.max;
  const float e = EDGE_PX;
  const auto part = [this, &quad](glm::vec2 min, glm::vec2 max) {
    if (!(max.x > min.x && max.y > min.y)) return;
    Quad piece = quad;
    piece.min = min;
    piece.max = max;
    AddQuad(piece);
  };
  // Inside the edge: a band across the middle, and bands above and below it between the corners.
  part({a.x + e, a.y + r}, {b.x - e, b.y - r});
  part({a.x + r, a.y + e}, {b.x - r, a.y + r});
  part({a.x + r, b.y - r}, {b.x - r, b.y - e});
  EndItem(UiDrawKind::Opaque);
  // The corners, and the outer pixel of each straight side, smoothed as the whole shape would be.
  part(a, {a.x + r, a.y + r});
  part({b.x - r, a.y}, {b.x, a.y + r});
  part({a.x, b.y - r}, {a.x + r, b.y});
  part({b.x - r, b.y - r}, b);
  part({a.x, a.y + r}, {a.x + e, b.y - r});
  part({b.x - e, a.y + r}, {b.x, b.y - r});
  part({a.x + r, a.y}, {b.x - r, a.y + e});
  part({a.x + r, b.y - e}, {b.x - r, b.y});
  EndItem(UiDrawKind::Blended);
}

// [SECTION] batching

bool UiBatcher::Overlaps(const Item& a, const Item& b) const {
  if (!Overlap(a.min, a.max, b.min, b.max)) return false;
  // Small items are told apart quad by quad: a panel cut around a button, and the button's
  // corners beside its middle, touch nothing of each other inside their boxes.
  constexpr uint32_t MAX_PAIRS = 64;
  if (a.quadCount * b.quadCount > MAX_PAIRS) return true;
  for (uint32_t i = a.firstQuad; i < a.firstQuad + a.quadCount; ++i) {
    const auto [aMin, aMax] = Covered(quads_[i]);
    for (uint32_t j = b.firstQuad; j < b.firstQuad + b.quadCount; ++j) {
      const auto [bMin, bMax] = Covered(quads_[j]);
      if (Overlap(aMin, aMax, bMin, bMax)) return true;
    }
  }
  return false;
}

void UiBatcher::AssignBatches(std::vector<UiDraw>& draws) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    int after = -1;  // the last draw holding an earlier item this one overlaps
    for (size_t j = 0; j < i; ++j) {
      const Item& earlier = items_[j];
      if (static_cast<int>(earlier.batch) > after && Overlaps(earlier, item)) after = static_cast<int>(earlier.batch);
    }
    const auto from = static_cast<uint32_t>(std::max(after, 0));
    item.batch = static_cast<uint32_t>(draws.size());
    for (uint32_t b = from; b < draws.size(); ++b) {
      if (draws[b].kind == item.kind && draws[b].texture == item.texture) {
        item.batch = b;
        break;
      }
    }
    if (item.batch == draws.size()) {
      // A new draw right after the last one it must follow: later items of other kinds that do
      // not overlap it can still join the draws beyond.
      item.batch = static_cast<uint32_t>(after + 1);
      for (size_t j = 0; j < i; ++j) {
        if (items_[j].batch >= item.batch) ++items_[j].batch;
      }
      draws.insert(draws.begin() + item.batch, UiDraw{.kind = item.kind, .texture = item.texture});
    }
    draws[item.batch].quadCount += item.quadCount;
  }
}

void UiBatcher::FillVertices(UiDrawList& out) {
  batchCursor_.resize(out.draws.size());
  uint32_t next = 0;
  for (size_t b = 0; b < out.draws.size(); ++b) {
    out.draws[b].firstQuad = next;
    batchCursor_[b] = next;
    next += out.draws[b].quadCount;
  }
  out.vertices.resize(static_cast<size_t>(next) * 4);
  for (const Item& item : items_) {
    for (uint32_t i = item.firstQuad; i < item.firstQuad + item.quadCount; ++i) {
      const Quad& quad = quads_[i];
      const glm::vec2 half = (quad.shapeMax - quad.shapeMin) * 0.5f;
      const glm::vec2 centre = (quad.shapeMin + quad.shapeMax) * 0.5f;
      const float radius = std::max(std::min(quad.cornerRadius, std::min(half.x, half.y)), 0.0f);
      const glm::vec3 shape(half, radius);
      // Turned about the shape's centre on the screen (y down); the corners' coverage is worked
      // out in the quad's own space, so a turned quad keeps its smooth edges.
      const float cosine = std::cos(quad.rotation);
      const float sine = std::sin(quad.rotation);
      const auto turned = [&](glm::vec2 corner) {
        const glm::vec2 d = corner - centre;
        return centre + glm::vec2(cosine * d.x + sine * d.y, cosine * d.y - sine * d.x);
      };
      UiVertex* written = &out.vertices[static_cast<size_t>(batchCursor_[item.batch]++) * 4];
      const auto vertex = [&](glm::vec2 corner, glm::vec2 uv) {
        *written++ = {.position = quad.rotation == 0.0f ? corner : turned(corner),
                      .uv = uv,
                      .local = corner - centre,
                      .color = quad.color,
                      .second = quad.second,
                      .shape = shape};
      };
      vertex(quad.min, quad.uvMin);
      vertex({quad.max.x, quad.min.y}, {quad.uvMax.x, quad.uvMin.y});
      vertex(quad.max, quad.uvMax);
      vertex({quad.min.x, quad.max.y}, {quad.uvMin.x, quad.uvMax.y});
    }
  }
}

// [SECTION] commands

void UiBatcher::AddImage(const engine::RenderFrame& frame, const engine::UiCommand& command, size_t index,
                         uint32_t color, UiBatchSources& sources) {
  const engine::UiRect& rect = command.rect;
  if (!(rect.width > 0.0f && rect.height > 0.0f)) return;
  Quad quad{.min = {rect.x, rect.y},
            .max = {rect.x + rect.width, rect.y + rect.height},
            .color = color,
            .cornerRadius = command.cornerRadiusPx};
  // Pictures are drawn with their tint's alpha in the second colour (see the shader).
  const uint32_t tintAlpha = color & 0xFF000000u;
  const std::string_view sprite = frame.Text(command);
  if (!sprite.empty()) {
    const float aspect = command.preserveAspect ? sources.SpriteAspect(sprite) : 0.0f;
    if (aspect > 0.0f) {
      const glm::vec2 centre = (quad.min + quad.max) * 0.5f;
      const glm::vec2 fitted = rect.width > rect.height * aspect ? glm::vec2(rect.height * aspect, rect.height)
                                                                 : glm::vec2(rect.width, rect.width / aspect);
      quad.min = centre - fitted * 0.5f;
      quad.max = centre + fitted * 0.5f;
    }
    // Made at its laid-out size: one scaled by an animation is drawn from that raster.
    const float scale = DrawScale(command);
    const glm::vec2 laidOut = (quad.max - quad.min) / scale;
    // On whole pixels at its raster's size, a sprite is drawn texel for pixel: as sharp as it was drawn.
    quad.min = glm::round(quad.min);
    quad.max = quad.min + glm::max(glm::round(quad.max - quad.min), glm::vec2(1.0f));
    if (sources.Sprite(sprite, scale == 1.0f ? quad.max - quad.min : laidOut, quad.uvMin, quad.uvMax)) {
      quad.texture = sources.AtlasTexture();
      quad.second = tintAlpha;
    }
  } else if (command.textureId != 0) {
    quad.texture = sources.Texture(command.textureId);
    quad.uvMax = glm::vec2(1.0f);
    quad.second = tintAlpha;
  }
  quad.shapeMin = quad.min;
  quad.shapeMax = quad.max;
  quad.rotation = command.rotation;
  if (quad.rotation != 0.0f) {
    // Turned, it is drawn whole and blended: its edges lie across the pixels.
    AddQuad(quad);
    EndItem(quad.texture != 0 ? UiDrawKind::Textured : UiDrawKind::Blended);
  } else if (quad.texture != 0) {
    AddQuad(quad);
    EndItem(UiDrawKind::Textured);
  } else if ((color >> 24) == 255) {
    if (quad.cornerRadius > 0.0f) {
      AddOpaqueRounded(quad);
    } else {
      AddQuad(quad);
      EndItem(UiDrawKind::Opaque);
    }
  } else if (quad.cornerRadius > 0.0f) {
    AddQuad(quad);
    EndItem(UiDrawKind::Blended);
  } else {
    AddUncovered(quad, index);
  }
}

void UiBatcher::AddText(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color,
                        UiBatchSources& sources) {
  const std::string_view text = frame.Text(command);
  if (text.empty()) return;
  const bool outlined = command.outlineColor.a > 0.0f && command.outlineWidthPx > 0.0f;
  // Laid out and rasterised at the label's laid-out size, drawn larger or smaller by its scale.
  const float scale = DrawScale(command);
  const int outlinePx = outlined ? std::max(1, static_cast<int>(std::lround(command.outlineWidthPx / scale))) : 0;
  const TextLayout& layout = sources.Layout(text, command.fontSizePx / scale, outlinePx, command.bold);
  const uint32_t atlas = sources.AtlasTexture();
  const uint32_t outline = outlined ? PackColor(command.outlineColor) : 0;
  const engine::UiRect& rect = command.rect;
  // Whole pixels: glyphs were rasterised at this size, so they stay sharp only on the pixel grid.
  const float top = std::round(rect.y + AlignOffset(rect.height - layout.height * scale, command.alignY));
  for (const TextLine& line : layout.lines) {
    const float left = std::round(rect.x + AlignOffset(rect.width - line.width * scale, command.alignX));
    const glm::vec2 origin(left, top);
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const GlyphQuad& glyph = layout.glyphs[i];
      const glm::vec2 min = origin + glyph.min * scale;
      const glm::vec2 max = origin + glyph.max * scale;
      AddQuad({.texture = atlas,
               .min = min,
               .max = max,
               .uvMin = glyph.uvMin,
               .uvMax = glyph.uvMax,
               .color = color,
               .second = outline,
               .shapeMin = min,
               .shapeMax = max});
    }
  }
  EndItem(UiDrawKind::Textured);
}

}  // namespace platform
