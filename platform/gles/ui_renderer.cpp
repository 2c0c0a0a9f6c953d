// UI pass: quads, sprites and glyphs into one streamed vertex buffer, drawn in order with alpha
// blending by one program.
//
// [SECTION] textures
// [SECTION] drawing
#include "platform/gles/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "platform/gles/gl_program.h"

namespace platform {
namespace {

constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint UV_ATTRIBUTE = 1;
constexpr GLuint LOCAL_ATTRIBUTE = 2;
constexpr GLuint COLOR_ATTRIBUTE = 3;
constexpr GLuint SECOND_ATTRIBUTE = 4;
constexpr GLuint SHAPE_ATTRIBUTE = 5;
// The outer band of a rounded panel that is blended, so that its straight sides are smoothed
// like its corners when they fall between pixels.
constexpr float EDGE_PX = 1.0f;
// 16-bit indices reach 65536 vertices: 16384 quads per frame, far above a full canvas.
constexpr size_t MAX_QUADS = 16384;

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aSecond;
layout(location = 5) in vec3 aShape;
uniform vec2 uScreenSize;
out vec2 vUv;
out highp vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vSecond;
flat out highp vec3 vShape;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vColor = aColor;
  vSecond = aSecond;
  vShape = aShape;
  vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// What both fragment programs start with. Corners: the signed distance in pixels from the rounded
// rect's edge, turned into the share of the pixel inside it, which anti-aliases the edge at any
// sample count. A square quad (radius 0) skips it where the GPU branches per quad.
constexpr const char* FRAGMENT_COMMON = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in highp vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vSecond;
flat in highp vec3 vShape;
out vec4 fragColor;
float Coverage() {
  if (vShape.z <= 0.0) return 1.0;
  highp vec2 q = abs(vLocal) - vShape.xy + vShape.z;
  highp float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  return clamp(0.5 - distance, 0.0, 1.0);
}
)";

// Plain quads have a program of their own: a software rasteriser runs every branch of a shader,
// and a texture read is most of the cost of a full-screen panel.
constexpr const char* PLAIN_MAIN = R"(
void main() { fragColor = vec4(vColor.rgb, vColor.a * Coverage()); }
)";

// A texel t is a picture's colour (tinted by vColor; vSecond carries the tint's alpha), or a
// glyph's coverage in alpha with the letter's share of it in rgb (1 plain, 0 on the outline
// ring, drawn in vSecond). One formula serves both:
//   rgb = vColor.rgb * t.rgb + vSecond.rgb * (1 - t.rgb)
//   a   = t.a * mix(vSecond.a, vColor.a, t.r) * corner coverage
constexpr const char* TEXTURED_MAIN = R"(
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec3 rgb = vColor.rgb * texel.rgb + vSecond.rgb * (1.0 - texel.rgb);
  fragColor = vec4(rgb, texel.a * mix(vSecond.a, vColor.a, texel.r) * Coverage());
}
)";

bool Overlap(glm::vec2 minA, glm::vec2 maxA, glm::vec2 minB, glm::vec2 maxB) {
  return minA.x < maxB.x && minB.x < maxA.x && minA.y < maxB.y && minB.y < maxA.y;
}

uint32_t PackColor(const glm::vec4& color) {
  const glm::vec4 clamped = glm::clamp(color, 0.0f, 1.0f) * 255.0f;
  return static_cast<uint32_t>(std::lround(clamped.r)) | static_cast<uint32_t>(std::lround(clamped.g)) << 8 |
         static_cast<uint32_t>(std::lround(clamped.b)) << 16 | static_cast<uint32_t>(std::lround(clamped.a)) << 24;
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

std::unique_ptr<UiRenderer> UiRenderer::Create(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
                                               std::unique_ptr<engine::SpriteSource> sprites, std::string& error) {
  std::unique_ptr<UiRenderer> renderer(new UiRenderer());
  if (!renderer->Init(desc, std::move(glyphs), std::move(sprites), error)) return nullptr;
  return renderer;
}

bool UiRenderer::Init(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
                      std::unique_ptr<engine::SpriteSource> sprites, std::string& error) {
  atlas_ = UiAtlas::Create(desc.atlas, error);
  if (atlas_ == nullptr) return false;
  text_ = TextAtlas::Create(*atlas_, std::move(glyphs), error);
  if (text_ == nullptr) return false;
  sprites_ = std::make_unique<SpriteAtlas>(*atlas_, std::move(sprites));
  for (Program* program : {&plain_, &textured_}) {
    const bool textured = program == &textured_;
    const std::string fragment = std::string(FRAGMENT_COMMON) + (textured ? TEXTURED_MAIN : PLAIN_MAIN);
    program->handle = CompileProgram(textured ? "ui textured" : "ui plain", VERTEX_SHADER, fragment.c_str(), error);
    if (program->handle == 0) return false;
    program->screenSizeLocation = glGetUniformLocation(program->handle, "uScreenSize");
  }
  glUseProgram(textured_.handle);
  glUniform1i(glGetUniformLocation(textured_.handle, "uTexture"), 0);

  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto floats = [](GLuint attribute, GLint count, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  const auto bytes = [](GLuint attribute, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  floats(POSITION_ATTRIBUTE, 2, offsetof(Vertex, position));
  floats(UV_ATTRIBUTE, 2, offsetof(Vertex, uv));
  floats(LOCAL_ATTRIBUTE, 2, offsetof(Vertex, local));
  bytes(COLOR_ATTRIBUTE, offsetof(Vertex, color));
  bytes(SECOND_ATTRIBUTE, offsetof(Vertex, second));
  floats(SHAPE_ATTRIBUTE, 3, offsetof(Vertex, shape));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  EnsureIndices(256);
  return true;
}

UiRenderer::~UiRenderer() {
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteProgram(plain_.handle);
  glDeleteProgram(textured_.handle);
}

// [SECTION] textures

bool UiRenderer::ValidPixels(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    engine::log::Error("ui: texture of {} x {} with {} bytes of RGBA is not a valid image", width, height, rgba.size());
    return false;
  }
  return true;
}

uint32_t UiRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (!ValidPixels(width, height, rgba)) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const uint32_t id = nextTextureId_++;
  textures_.emplace(id, texture);
  return id;
}

bool UiRenderer::UpdateTexture(uint32_t id, int width, int height, std::span<const uint8_t> rgba) {
  auto found = textures_.find(id);
  if (found == textures_.end()) {
    engine::log::Error("ui: UpdateTexture of unknown texture {}", id);
    return false;
  }
  if (!ValidPixels(width, height, rgba)) return false;
  glBindTexture(GL_TEXTURE_2D, found->second);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return true;
}

void UiRenderer::DestroyTexture(uint32_t id) {
  auto found = textures_.find(id);
  if (found == textures_.end()) return;
  glDeleteTextures(1, &found->second);
  textures_.erase(found);
}

GLuint UiRenderer::FindTexture(uint32_t id) {
  auto found = textures_.find(id);
  if (found != textures_.end()) return found->second;
  if (reportedMissing_.insert(id).second) {
    engine::log::Error("ui: quad uses unknown texture {}; drawn in plain colour", id);
  }
  return 0;
}

// [SECTION] drawing

void UiRenderer::EnsureIndices(size_t quads) {
  if (quads <= indexQuads_) return;
  indexQuads_ = std::min(std::max(quads, 2 * indexQuads_), MAX_QUADS);
  std::vector<uint16_t> indices;
  indices.reserve(indexQuads_ * 6);
  for (size_t quad = 0; quad < indexQuads_; ++quad) {
    const auto first = static_cast<uint16_t>(quad * 4);
    indices.insert(indices.end(), {first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 1), first,
                                   static_cast<uint16_t>(first + 3), static_cast<uint16_t>(first + 2)});
  }
  glBindVertexArray(vertexArray_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void UiRenderer::AddQuad(const Quad& quad) {
  if (quads_.size() >= MAX_QUADS) {
    if (!overflowReported_) engine::log::Error("ui: more than {} quads in a frame; the rest are not drawn", MAX_QUADS);
    overflowReported_ = true;
    return;
  }
  quads_.push_back(quad);
}

std::pair<glm::vec2, glm::vec2> UiRenderer::Covered(const Quad& quad) {
  if (quad.rotation == 0.0f) return {quad.min, quad.max};
  const glm::vec2 centre = (quad.shapeMin + quad.shapeMax) * 0.5f;
  const glm::vec2 half = (quad.max - quad.min) * 0.5f;
  const float c = std::abs(std::cos(quad.rotation));
  const float s = std::abs(std::sin(quad.rotation));
  const glm::vec2 reach(c * half.x + s * half.y, s * half.x + c * half.y);
  return {centre - reach, centre + reach};
}

void UiRenderer::EndItem(Kind kind) {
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

bool UiRenderer::Overlaps(const Item& a, const Item& b) const {
  if (!Overlap(a.min, a.max, b.min, b.max)) return false;
  // Small items are told apart quad by quad: a panel cut around a button, and the button's
  // corners beside its middle, touch nothing of each other inside their boxes.
  constexpr uint32_t MAX_PAIRS = 64;
  if (a.quadCount * b.quadCount > MAX_PAIRS) return true;
  for (uint32_t i = a.firstQuad; i < a.firstQuad + a.quadCount; ++i) {
    for (uint32_t j = b.firstQuad; j < b.firstQuad + b.quadCount; ++j) {
      const auto [aMin, aMax] = Covered(quads_[i]);
      const auto [bMin, bMax] = Covered(quads_[j]);
      if (Overlap(aMin, aMax, bMin, bMax)) return true;
    }
  }
  return false;
}

void UiRenderer::AssignBatches() {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    int after = -1;  // the last draw holding an earlier item this one overlaps
    for (size_t j = 0; j < i; ++j) {
      const Item& earlier = items_[j];
      if (static_cast<int>(earlier.batch) > after && Overlaps(earlier, item)) after = static_cast<int>(earlier.batch);
    }
    const auto from = static_cast<uint32_t>(std::max(after, 0));
    item.batch = static_cast<uint32_t>(batches_.size());
    for (uint32_t b = from; b < batches_.size(); ++b) {
      if (batches_[b].kind == item.kind && batches_[b].texture == item.texture) {
        item.batch = b;
        break;
      }
    }
    if (item.batch == batches_.size()) {
      // A new draw right after the last one it must follow: later items of other kinds that do
      // not overlap it can still join the draws beyond.
      item.batch = static_cast<uint32_t>(after + 1);
      for (size_t j = 0; j < i; ++j) {
        if (items_[j].batch >= item.batch) ++items_[j].batch;
      }
      batches_.insert(batches_.begin() + item.batch, Batch{.kind = item.kind, .texture = item.texture});
    }
    batches_[item.batch].quadCount += item.quadCount;
  }
}

void UiRenderer::CollectOccluders(const engine::RenderFrame& frame) {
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

void UiRenderer::AddUncovered(const Quad& quad, size_t command) {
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
  EndItem(Kind::Blended);
}

void UiRenderer::AddOpaqueRounded(const Quad& quad) {
  const glm::vec2 size = quad.max - quad.min;
  const float r = std::min(quad.cornerRadius, std::min(size.x, size.y) * 0.5f);
  if (r < EDGE_PX) {
    AddQuad(quad);
    EndItem(Kind::Blended);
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
  EndItem(Kind::Opaque);
  // The corners, and the outer pixel of each straight side, smoothed as the whole shape would be.
  part(a, {a.x + r, a.y + r});
  part({b.x - r, a.y}, {b.x, a.y + r});
  part({a.x, b.y - r}, {a.x + r, b.y});
  part({b.x - r, b.y - r}, b);
  part({a.x, a.y + r}, {a.x + e, b.y - r});
  part({b.x - e, a.y + r}, {b.x, b.y - r});
  part({a.x + r, a.y}, {b.x - r, a.y + e});
  part({a.x + r, b.y - e}, {b.x - r, b.y});
  EndItem(Kind::Blended);
}

void UiRenderer::FillVertices() {
  batchCursor_.resize(batches_.size());
  uint32_t next = 0;
  for (size_t b = 0; b < batches_.size(); ++b) {
    batches_[b].firstQuad = next;
    batchCursor_[b] = next;
    next += batches_[b].quadCount;
  }
  vertices_.resize(static_cast<size_t>(next) * 4);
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
      Vertex* out = &vertices_[static_cast<size_t>(batchCursor_[item.batch]++) * 4];
      const auto vertex = [&](glm::vec2 corner, glm::vec2 uv) {
        *out++ = {.position = quad.rotation == 0.0f ? corner : turned(corner),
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

void UiRenderer::AddImage(const engine::RenderFrame& frame, const engine::UiCommand& command, size_t index,
                          uint32_t color) {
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
    const float aspect = command.preserveAspect ? sprites_->Aspect(sprite) : 0.0f;
    if (aspect > 0.0f) {
      const glm::vec2 centre = (quad.min + quad.max) * 0.5f;
      const glm::vec2 fitted = rect.width > rect.height * aspect ? glm::vec2(rect.height * aspect, rect.height)
                                                                 : glm::vec2(rect.width, rect.width / aspect);
      quad.min = centre - fitted * 0.5f;
      quad.max = centre + fitted * 0.5f;
    }
    // On whole pixels at its raster's size, a sprite is drawn texel for pixel: as sharp as it was drawn.
    quad.min = glm::round(quad.min);
    quad.max = quad.min + glm::max(glm::round(quad.max - quad.min), glm::vec2(1.0f));
    if (const SpriteRaster* raster = sprites_->Find(sprite, quad.max - quad.min)) {
      quad.texture = atlas_->Texture();
      quad.uvMin = raster->region.uvMin;
      quad.uvMax = raster->region.uvMax;
      quad.second = tintAlpha;
    }
  } else if (command.textureId != 0) {
    quad.texture = FindTexture(command.textureId);
    quad.uvMax = glm::vec2(1.0f);
    quad.second = tintAlpha;
  }
  quad.shapeMin = quad.min;
  quad.shapeMax = quad.max;
  quad.rotation = command.rotation;
  if (quad.rotation != 0.0f) {
    // Turned, it is drawn whole and blended: its edges lie across the pixels.
    AddQuad(quad);
    EndItem(quad.texture != 0 ? Kind::Textured : Kind::Blended);
  } else if (quad.texture != 0) {
    AddQuad(quad);
    EndItem(Kind::Textured);
  } else if ((color >> 24) == 255) {
    if (quad.cornerRadius > 0.0f) {
      AddOpaqueRounded(quad);
    } else {
      AddQuad(quad);
      EndItem(Kind::Opaque);
    }
  } else if (quad.cornerRadius > 0.0f) {
    AddQuad(quad);
    EndItem(Kind::Blended);
  } else {
    AddUncovered(quad, index);
  }
}

void UiRenderer::AddText(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color) {
  const std::string_view text = frame.Text(command);
  if (text.empty()) return;
  const bool outlined = command.outlineColor.a > 0.0f && command.outlineWidthPx > 0.0f;
  const int outlinePx = outlined ? std::max(1, static_cast<int>(std::lround(command.outlineWidthPx))) : 0;
  const TextLayout& layout = text_->Layout(text, command.fontSizePx, outlinePx);
  const uint32_t outline = outlined ? PackColor(command.outlineColor) : 0;
  const engine::UiRect& rect = command.rect;
  // Whole pixels: glyphs were rasterised at this size, so they stay sharp only on the pixel grid.
  const float top = std::round(rect.y + AlignOffset(rect.height - layout.height, command.alignY));
  for (const TextLine& line : layout.lines) {
    const float left = std::round(rect.x + AlignOffset(rect.width - line.width, command.alignX));
    const glm::vec2 origin(left, top);
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const GlyphQuad& glyph = layout.glyphs[i];
      AddQuad({.texture = atlas_->Texture(),
               .min = origin + glyph.min,
               .max = origin + glyph.max,
               .uvMin = glyph.uvMin,
               .uvMax = glyph.uvMax,
               .color = color,
               .second = outline,
               .shapeMin = origin + glyph.min,
               .shapeMax = origin + glyph.max});
    }
  }
  EndItem(Kind::Textured);
}

void UiRenderer::DrawUi(const engine::RenderFrame& frame, glm::ivec2 drawableSize) {
  stats_ = {};
  quads_.clear();
  items_.clear();
  batches_.clear();
  atlas_->BeginFrame();
  text_->BeginFrame();
  sprites_->BeginFrame();
  CollectOccluders(frame);
  for (size_t i = 0; i < frame.ui.size(); ++i) {
    const engine::UiCommand& command = frame.ui[i];
    const uint32_t color = PackColor(command.color);
    if ((color >> 24) == 0) continue;  // fully transparent
    if (command.kind == engine::UiCommandKind::Text) {
      AddText(frame, command, color);
    } else {
      AddImage(frame, command, i, color);
    }
  }
  const size_t quads = quads_.size();
  if (quads == 0 || drawableSize.x <= 0 || drawableSize.y <= 0) {
    glFlush();
    return;
  }
  AssignBatches();
  FillVertices();
  EnsureIndices(quads);

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  vertexCapacity_ = std::max(vertexCapacity_, vertices_.size());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Program* program : {&plain_, &textured_}) {
    glUseProgram(program->handle);
    glUniform2f(program->screenSizeLocation, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
  }
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    if (batch.kind == Kind::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
    }
    glUseProgram(batch.kind == Kind::Textured ? textured_.handle : plain_.handle);
    if (batch.kind == Kind::Textured) glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint16_t)));
    ++stats_.drawCalls;
  }
  stats_.quads = static_cast<int>(quads);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glFlush();
}

}  // namespace platform
