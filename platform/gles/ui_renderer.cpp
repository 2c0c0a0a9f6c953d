// UI pass in GL: the batcher's vertices into one streamed buffer, its draws in order.
//
// [SECTION] textures
// [SECTION] drawing
// [SECTION] the batcher's sources
#include "platform/gles/ui_renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "platform/gles/gl_program.h"

namespace platform {
namespace {

// Draws a frame's UI over the default framebuffer. Create builds the atlases, two shader programs
// and one vertex array, and DrawUi then has the batcher turn the frame's commands into quads,
// streams their vertices and issues the draws in list order. While it builds, the batcher calls
// back through Sources for label layouts, sprite rasters and texture names, so the atlases must
// have begun the frame before that. Callers know textures by ids of this class, which FindTexture
// turns into GL names. The attribute numbers here must equal the layout locations in the vertex
// shader.
constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint UV_ATTRIBUTE = 1;
constexpr GLuint LOCAL_ATTRIBUTE = 2;
constexpr GLuint COLOR_ATTRIBUTE = 3;
constexpr GLuint SECOND_ATTRIBUTE = 4;
constexpr GLuint SHAPE_ATTRIBUTE = 5;

// Window pixels count down from the top and clip space counts up, hence the negated y. On an 800 x
// 600 screen, pixel (200, 150) gives -0.5, -0.5 and is placed at (-0.5, 0.5), in the upper left
// quarter.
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

}  // namespace

// When Init fails part way, the unfinished renderer is destroyed here. Handles not yet made are
// still 0, which the GL delete calls ignore.
std::unique_ptr<UiRenderer> UiRenderer::Create(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
                                               std::unique_ptr<engine::SpriteSource> sprites, std::string& error) {
  std::unique_ptr<UiRenderer> renderer(new UiRenderer());
  if (!renderer->Init(desc, std::move(glyphs), std::move(sprites), error)) return nullptr;
  return renderer;
}

// The atlas comes first because the text and sprite atlases are both built on it. Each step that
// can fail returns at once with its message in `error`.
bool UiRenderer::Init(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
                      std::unique_ptr<engine::SpriteSource> sprites, std::string& error) {
  atlas_ = UiAtlas::Create(desc.atlas, error);
  if (atlas_ == nullptr) return false;
  text_ = TextAtlas::Create(*atlas_, std::move(glyphs), error);
  if (text_ == nullptr) return false;
  sprites_ = std::make_unique<SpriteAtlas>(*atlas_, std::move(sprites));
  for (Program* program : {&plain_, &textured_}) {
    const bool textured = program == &textured_;
    // FRAGMENT_COMMON has to lead, since the #version line must open the shader source.
    const std::string fragment = std::string(FRAGMENT_COMMON) + (textured ? TEXTURED_MAIN : PLAIN_MAIN);
    program->handle = CompileProgram(textured ? "ui textured" : "ui plain", VERTEX_SHADER, fragment.c_str(), error);
    if (program->handle == 0) return false;
    program->screenSizeLocation = glGetUniformLocation(program->handle, "uScreenSize");
  }
  // A sampler uniform is set on the program in use and stays with it, so unit 0 is set once here;
  // DrawUi binds its textures on that unit.
  glUseProgram(textured_.handle);
  glUniform1i(glGetUniformLocation(textured_.handle, "uTexture"), 0);

  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // An attribute pointer records the array buffer bound at the time of the call, so vertexBuffer_
  // must already be bound when these run.
  const auto floats = [](GLuint attribute, GLint count, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
  };
  // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
  const auto bytes = [](GLuint attribute, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
  };
  floats(POSITION_ATTRIBUTE, 2, offsetof(UiVertex, position));
  floats(UV_ATTRIBUTE, 2, offsetof(UiVertex, uv));
  floats(LOCAL_ATTRIBUTE, 2, offsetof(UiVertex, local));
  bytes(COLOR_ATTRIBUTE, offsetof(UiVertex, color));
  bytes(SECOND_ATTRIBUTE, offsetof(UiVertex, second));
  floats(SHAPE_ATTRIBUTE, 3, offsetof(UiVertex, shape));
  // The index buffer binding is part of the vertex array's state, so it is made before the array
  // is unbound. EnsureIndices and DrawUi then only bind the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  EnsureIndices(256);
  return true;
}

// Needs the GL context still current.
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
  // The signs are checked before the casts to size_t, where a negative size would turn huge. The
  // byte count must match exactly: 2 x 3 pixels need 24 bytes.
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
  // Only level 0 is uploaded. GL's default minifying filter reads mipmaps, and without them the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Unpack alignment is context-wide state, so each upload sets it for its tightly packed rows
  // instead of relying on what an earlier upload left.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Ids count up from 1, which leaves 0 to mean failure, and a destroyed texture's id is not put
  // back into use.
  const uint32_t id = nextTextureId_++;
  textures_.emplace(id, texture);
  return id;
}

// Both checks come before any GL call, so a refused update leaves the old picture in place. The
// new image goes under the same GL name, which keeps the id and the filter settings.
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

// An unknown id is ignored. A command that still uses a destroyed id gets 0 from FindTexture and
// is drawn in plain colour.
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
  // Grows at least twofold so that a slowly growing UI rarely rebuilds the buffer: with 256 held,
  // 300 asked gives 512. The cap keeps indices within 16 bits, as the last quad's last vertex is
  // 16383 * 4 + 3 = 65535.
  indexQuads_ = std::min(std::max(quads, 2 * indexQuads_), UiBatcher::MAX_QUADS);
  std::vector<uint16_t> indices;
  indices.reserve(indexQuads_ * 6);
  for (size_t quad = 0; quad < indexQuads_; ++quad) {
    const auto first = static_cast<uint16_t>(quad * 4);
    // Two triangles share the diagonal from corner 0 to corner 2. Quad 5 starts at vertex 20 and
    // gives 20, 22, 21 and 20, 23, 22.
    indices.insert(indices.end(), {first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 1), first,
                                   static_cast<uint16_t>(first + 3), static_cast<uint16_t>(first + 2)});
  }
  glBindVertexArray(vertexArray_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void UiRenderer::DrawUi(const engine::RenderFrame& frame, glm::ivec2 drawableSize) {
  stats_ = {};
  // The atlases begin the frame before Build, which asks them for layouts and rasters.
  atlas_->BeginFrame();
  text_->BeginFrame();
  sprites_->BeginFrame();
  batcher_.Build(frame, sources_, drawList_);
  const size_t quads = drawList_.QuadCount();
  // With nothing to draw the GL draw state is left alone and the stats stay zero. A zero size
  // would also be a division by zero in the vertex shader.
  if (quads == 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  EnsureIndices(quads);

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const std::vector<UiVertex>& vertices = drawList_.vertices;
  // The capacity only grows, so the buffer keeps the size of the largest frame so far.
  vertexCapacity_ = std::max(vertexCapacity_, vertices.size());
  // Passing no data gives the buffer fresh storage, so the driver need not wait for draws still
  // reading the last frame's vertices.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Alpha has factors of its own so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
  // + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to a program, so each one gets the screen size, and on every frame because the
  // window may have changed.
  for (const Program* program : {&plain_, &textured_}) {
    glUseProgram(program->handle);
    glUniform2f(program->screenSizeLocation, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
  }
  glActiveTexture(GL_TEXTURE0);
  // The list order must be kept: later draws cover earlier ones, and there is no depth test to
  // sort them.
  for (const UiDraw& draw : drawList_.draws) {
    if (draw.kind == UiDrawKind::Opaque) {
      glDisable(GL_BLEND);
    } else {
      glEnable(GL_BLEND);
    }
    glUseProgram(draw.kind == UiDrawKind::Textured ? textured_.handle : plain_.handle);
    if (draw.kind == UiDrawKind::Textured) glBindTexture(GL_TEXTURE_2D, draw.texture);
    // The offset is in bytes: a draw from quad 10 starts at 10 * 6 * 2 = 120. The indices there
    // already name that quad's vertices, so no base vertex is needed.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quadCount * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<size_t>(draw.firstQuad) * 6 * sizeof(uint16_t)));
    ++stats_.drawCalls;
  }
  stats_.quads = static_cast<int>(quads);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// [SECTION] the batcher's sources

const TextLayout& UiRenderer::Sources::Layout(std::string_view text, float sizePx, int outlinePx, bool bold) {
  return renderer_.text_->Layout(text, sizePx, outlinePx, bold);
}

float UiRenderer::Sources::SpriteAspect(std::string_view name) { return renderer_.sprites_->Aspect(name); }

// On false the uv outputs are left untouched.
bool UiRenderer::Sources::Sprite(std::string_view name, glm::vec2 shownPx, glm::vec2& uvMin, glm::vec2& uvMax) {
  const SpriteRaster* raster = renderer_.sprites_->Find(name, shownPx);
  if (raster == nullptr) return false;
  uvMin = raster->region.uvMin;
  uvMax = raster->region.uvMax;
  return true;
}

uint32_t UiRenderer::Sources::AtlasTexture() { return renderer_.atlas_->Texture(); }

uint32_t UiRenderer::Sources::Texture(uint32_t id) { return renderer_.FindTexture(id); }

}  // namespace platform
