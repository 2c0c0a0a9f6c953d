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
// 16-bit indices reach 65536 vertices: 16384 quads per frame, far above a full canvas.
constexpr size_t MAX_QUADS = 16384;

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aSecond;
layout(location = 5) in vec4 aShape;
uniform vec2 uScreenSize;
out vec2 vUv;
out highp vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vSecond;
flat out highp vec4 vShape;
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

// One program for every kind of quad, so that kinds side by side share a draw. The branches test
// values that are the same over a whole quad, so a software rasteriser skips what a quad does
// not use: a plain panel reads no texel (a full-screen one costs about twice as much with a
// read), and a square one measures no corner.
// Colour: a texel t of the atlas is a picture's colour (tinted by vColor; vSecond carries the
// tint's alpha), or a glyph's coverage in alpha with the letter's share of it in rgb (1 plain, 0
// on the outline ring, drawn in vSecond). One formula serves both:
//   rgb = vColor.rgb * t.rgb + vSecond.rgb * (1 - t.rgb)
//   a   = t.a * mix(vSecond.a, vColor.a, t.r) * corner coverage
// Corners: the signed distance in pixels from the rounded rect's edge, turned into the share of
// the pixel inside it, which anti-aliases the edge at any sample count.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in highp vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vSecond;
flat in highp vec4 vShape;
out vec4 fragColor;
void main() {
  vec4 texel = vec4(1.0);
  if (vShape.w > 0.5) texel = texture(uAtlas, vUv);
  float coverage = 1.0;
  if (vShape.z > 0.0) {
    highp vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    highp float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    coverage = clamp(0.5 - distance, 0.0, 1.0);
  }
  vec3 rgb = vColor.rgb * texel.rgb + vSecond.rgb * (1.0 - texel.rgb);
  fragColor = vec4(rgb, texel.a * mix(vSecond.a, vColor.a, texel.r) * coverage);
}
)";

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

std::unique_ptr<UiRenderer> UiRenderer::Create(const UiRendererDesc& desc, std::unique_ptr<GlyphSource> glyphs,
                                               std::unique_ptr<SpriteSource> sprites, std::string& error) {
  std::unique_ptr<UiRenderer> renderer(new UiRenderer());
  if (!renderer->Init(desc, std::move(glyphs), std::move(sprites), error)) return nullptr;
  return renderer;
}

bool UiRenderer::Init(const UiRendererDesc& desc, std::unique_ptr<GlyphSource> glyphs,
                      std::unique_ptr<SpriteSource> sprites, std::string& error) {
  atlas_ = UiAtlas::Create(desc.atlas, error);
  if (atlas_ == nullptr) return false;
  text_ = TextAtlas::Create(*atlas_, std::move(glyphs), error);
  if (text_ == nullptr) return false;
  sprites_ = std::make_unique<SpriteAtlas>(*atlas_, std::move(sprites));
  program_ = CompileProgram("ui", VERTEX_SHADER, FRAGMENT_SHADER, error);
  if (program_ == 0) return false;
  screenSizeLocation_ = glGetUniformLocation(program_, "uScreenSize");
  glUseProgram(program_);
  glUniform1i(glGetUniformLocation(program_, "uAtlas"), 0);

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
  floats(SHAPE_ATTRIBUTE, 4, offsetof(Vertex, shape));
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
  glDeleteProgram(program_);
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
  const auto index = static_cast<uint32_t>(vertices_.size() / 4);
  if (index >= MAX_QUADS) {
    if (!overflowReported_) engine::log::Error("ui: more than {} quads in a frame; the rest are not drawn", MAX_QUADS);
    overflowReported_ = true;
    return;
  }
  const glm::vec2 half = (quad.max - quad.min) * 0.5f;
  const float radius = std::min(quad.cornerRadius, std::min(half.x, half.y));
  const glm::vec4 shape(half, std::max(radius, 0.0f), quad.texture != 0 ? 1.0f : 0.0f);
  const auto vertex = [&](glm::vec2 corner, glm::vec2 uv, glm::vec2 side) {
    vertices_.push_back({.position = corner,
                         .uv = uv,
                         .local = side * half,
                         .color = quad.color,
                         .second = quad.second,
                         .shape = shape});
  };
  vertex(quad.min, quad.uvMin, {-1.0f, -1.0f});
  vertex({quad.max.x, quad.min.y}, {quad.uvMax.x, quad.uvMin.y}, {1.0f, -1.0f});
  vertex(quad.max, quad.uvMax, {1.0f, 1.0f});
  vertex({quad.min.x, quad.max.y}, {quad.uvMin.x, quad.uvMax.y}, {-1.0f, 1.0f});
  const bool joins = !batches_.empty() &&
                     (quad.texture == 0 || batches_.back().texture == 0 || batches_.back().texture == quad.texture);
  if (!joins) batches_.push_back({quad.texture, index, 0});
  if (quad.texture != 0) batches_.back().texture = quad.texture;
  ++batches_.back().quadCount;
}

void UiRenderer::AddImage(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color) {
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
  AddQuad(quad);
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
               .second = outline});
    }
  }
}

void UiRenderer::DrawUi(const engine::RenderFrame& frame, glm::ivec2 drawableSize) {
  stats_ = {};
  vertices_.clear();
  batches_.clear();
  atlas_->BeginFrame();
  text_->BeginFrame();
  sprites_->BeginFrame();
  for (const engine::UiCommand& command : frame.ui) {
    const uint32_t color = PackColor(command.color);
    if ((color >> 24) == 0) continue;  // fully transparent
    if (command.kind == engine::UiCommandKind::Text) {
      AddText(frame, command, color);
    } else {
      AddImage(frame, command, color);
    }
  }
  const size_t quads = vertices_.size() / 4;
  if (quads == 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return;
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
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenSizeLocation_, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? batch.texture : atlas_->Texture());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint16_t)));
    ++stats_.drawCalls;
  }
  stats_.quads = static_cast<int>(quads);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace platform
