// The UI pass: the frame's quads, sprites and labels in order over the 3D image, with one program
// and one atlas, so a frame draws in one call unless an outside texture (a downloaded picture)
// comes between.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/render_frame.h"
#include "platform/gles/sprite_atlas.h"
#include "platform/gles/text_atlas.h"
#include "platform/gles/ui_atlas.h"

namespace platform {

struct UiRendererDesc {
  UiAtlasDesc atlas;
};

struct UiStats {
  int drawCalls = 0;
  int quads = 0;  // glyphs included
};

class UiRenderer {
 public:
  // Needs a current GL context; text is drawn with the glyphs of `glyphs`, sprites with the
  // pictures of `sprites` (null: every sprite in plain colour). nullptr with `error` set when the
  // atlas or the shader fails; the app stops start-up with that message.
  static std::unique_ptr<UiRenderer> Create(const UiRendererDesc& desc, std::unique_ptr<GlyphSource> glyphs,
                                            std::unique_ptr<SpriteSource> sprites, std::string& error);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Uploads RGBA8 pixels, top row first; returns the id for UiCommand::textureId, or 0 (logged)
  // when the size and the pixels do not match.
  uint32_t CreateTexture(int width, int height, std::span<const uint8_t> rgba);
  // Replaces a texture's pixels (the size may change); false (logged) for an unknown id or bad data.
  bool UpdateTexture(uint32_t id, int width, int height, std::span<const uint8_t> rgba);
  void DestroyTexture(uint32_t id);

  // Draws the frame's UI commands over what is in the default framebuffer.
  void DrawUi(const engine::RenderFrame& frame, glm::ivec2 drawableSize);

  const UiStats& Stats() const { return stats_; }
  TextAtlas& Text() { return *text_; }
  SpriteAtlas& Sprites() { return *sprites_; }

 private:
  struct Vertex {
    glm::vec2 position;  // window pixels
    glm::vec2 uv;
    glm::vec2 local;  // window pixels from the quad's centre, where corner coverage is measured
    uint32_t color;   // RGBA8, normalised by the attribute
    uint32_t second;  // RGBA8: a label's outline colour; a picture's tint alpha (see the shader)
    glm::vec4 shape;  // half width, half height, corner radius (pixels), 1 when textured
  };
  // One quad as the pass draws it.
  struct Quad {
    GLuint texture = 0;  // 0: plain colour, reads no texel
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    uint32_t color = 0;
    uint32_t second = 0;
    float cornerRadius = 0.0f;
  };
  // A run of consecutive quads drawn with one texture bound: one draw. Plain quads join any run.
  struct Batch {
    GLuint texture;  // 0 while the run holds only plain quads
    uint32_t firstQuad;
    uint32_t quadCount;
  };

  UiRenderer() = default;
  bool Init(const UiRendererDesc& desc, std::unique_ptr<GlyphSource> glyphs, std::unique_ptr<SpriteSource> sprites,
            std::string& error);
  // 0 (logged once per id) when no such texture was made.
  GLuint FindTexture(uint32_t id);
  void AddQuad(const Quad& quad);
  void AddImage(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color);
  void AddText(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color);
  void EnsureIndices(size_t quads);
  static bool ValidPixels(int width, int height, std::span<const uint8_t> rgba);

  std::unique_ptr<UiAtlas> atlas_;
  std::unique_ptr<TextAtlas> text_;
  std::unique_ptr<SpriteAtlas> sprites_;
  GLuint program_ = 0;
  GLint screenSizeLocation_ = -1;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t vertexCapacity_ = 0;  // vertices the GPU buffer holds
  size_t indexQuads_ = 0;      // quads the index buffer covers
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::unordered_map<uint32_t, GLuint> textures_;
  std::unordered_set<uint32_t> reportedMissing_;  // unknown ids already logged, so a frame loop logs once
  uint32_t nextTextureId_ = 1;
  bool overflowReported_ = false;
  UiStats stats_;
};

}  // namespace platform
