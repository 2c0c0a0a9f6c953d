// UI pass: quads and glyphs into one streamed vertex buffer, drawn in order with alpha blending.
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
constexpr GLuint COLOR_ATTRIBUTE = 2;
// 16-bit indices reach 65536 vertices: 16384 quads per frame, far above a full canvas.
constexpr size_t MAX_QUADS = 16384;

constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

constexpr const char* TEXTURED_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain quads skip the texture read: on a software rasteriser a full-screen panel costs about
// twice as much with one.
constexpr const char* PLAIN_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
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
                                               std::string& error) {
  std::unique_ptr<UiRenderer> renderer(new UiRenderer());
  if (!renderer->Init(desc, std::move(glyphs), error)) return nullptr;
  return renderer;
}

bool UiRenderer::Init(const UiRendererDesc& desc, std::unique_ptr<GlyphSource> glyphs, std::string& error) {
  text_ = TextAtlas::Create(desc.text, std::move(glyphs), error);
  if (text_ == nullptr) return false;
  for (Program* program : {&textured_, &plain_}) {
    const bool textured = program == &textured_;
    program->handle = CompileProgram(textured ? "ui textured" : "ui plain", VERTEX_SHADER,
                                     textured ? TEXTURED_FRAGMENT_SHADER : PLAIN_FRAGMENT_SHADER, error);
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
  glEnableVertexAttribArray(POSITION_ATTRIBUTE);
  glVertexAttribPointer(POSITION_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(UV_ATTRIBUTE);
  glVertexAttribPointer(UV_ATTRIBUTE, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(COLOR_ATTRIBUTE);
  glVertexAttribPointer(COLOR_ATTRIBUTE, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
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
  glDeleteProgram(textured_.handle);
  glDeleteProgram(plain_.handle);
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

void UiRenderer::AddQuad(GLuint texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         uint32_t color) {
  const auto quad = static_cast<uint32_t>(vertices_.size() / 4);
  if (quad >= MAX_QUADS) {
    if (!overflowReported_) engine::log::Error("ui: more than {} quads in a frame; the rest are not drawn", MAX_QUADS);
    overflowReported_ = true;
    return;
  }
  vertices_.push_back({min, uvMin, color});
  vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  vertices_.push_back({max, uvMax, color});
  vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, quad, 0});
  ++batches_.back().quadCount;
}

void UiRenderer::AddText(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color) {
  const std::string_view text = frame.Text(command);
  if (text.empty()) return;
  const TextLayout& layout = text_->Layout(text, command.fontSizePx);
  const engine::UiRect& rect = command.rect;
  // Whole pixels: glyphs were rasterised at this size, so they stay sharp only on the pixel grid.
  const float top = std::round(rect.y + AlignOffset(rect.height - layout.height, command.alignY));
  for (const TextLine& line : layout.lines) {
    const float left = std::round(rect.x + AlignOffset(rect.width - line.width, command.alignX));
    const glm::vec2 origin(left, top);
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const GlyphQuad& glyph = layout.glyphs[i];
      AddQuad(text_->Texture(), origin + glyph.min, origin + glyph.max, glyph.uvMin, glyph.uvMax, color);
    }
  }
}

void UiRenderer::DrawUi(const engine::RenderFrame& frame, glm::ivec2 drawableSize) {
  stats_ = {};
  vertices_.clear();
  batches_.clear();
  text_->BeginFrame();
  for (const engine::UiCommand& command : frame.ui) {
    const uint32_t color = PackColor(command.color);
    if ((color >> 24) == 0) continue;  // fully transparent
    if (command.kind == engine::UiCommandKind::Text) {
      AddText(frame, command, color);
      continue;
    }
    const engine::UiRect& rect = command.rect;
    if (!(rect.width > 0.0f && rect.height > 0.0f)) continue;
    const glm::vec2 min(rect.x, rect.y);
    const glm::vec2 max = min + glm::vec2(rect.width, rect.height);
    const GLuint texture = command.textureId == 0 ? 0 : FindTexture(command.textureId);
    if (texture == 0) {
      AddQuad(0, min, max, glm::vec2(0.0f), glm::vec2(0.0f), color);
    } else {
      AddQuad(texture, min, max, glm::vec2(0.0f), glm::vec2(1.0f), color);
    }
  }
  const size_t quads = vertices_.size() / 4;
  if (quads == 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  text_->Upload();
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
  for (const Program* program : {&textured_, &plain_}) {
    glUseProgram(program->handle);
    glUniform2f(program->screenSizeLocation, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
  }
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    glUseProgram(batch.texture == 0 ? plain_.handle : textured_.handle);
    if (batch.texture != 0) glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(batch.firstQuad) * 6 * sizeof(uint16_t)));
    ++stats_.drawCalls;
  }
  stats_.quads = static_cast<int>(quads);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace platform
