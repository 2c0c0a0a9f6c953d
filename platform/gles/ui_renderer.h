// The UI pass in GL: the atlas and textures uploaded, the batcher's draw lists (ui_batcher.h)
// streamed into one vertex buffer and drawn over the 3D image by two programs, one for plain
// colour and one for texels.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/render_frame.h"
#include "platform/gles/sprite_atlas.h"
#include "platform/gles/text_atlas.h"
#include "platform/gles/ui_atlas.h"
#include "platform/gles/ui_batcher.h"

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
  static std::unique_ptr<UiRenderer> Create(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
                                            std::unique_ptr<engine::SpriteSource> sprites, std::string& error);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Uploads RGBA8 pixels, top row first; returns the id for UiCommand::textureId, or 0 (logged)
  // when the size and the pixels do not match.
  uint32_t CreateTexture(int width, int height, std::span<const uint8_t> rgba);
  // Replaces a texture's pixels (the size may change); false (logged) for an unknown id or bad data.
  bool UpdateTexture(uint32_t id, int width, int height, std::span<const uint8_t> rgba);
  void DestroyTexture(uint32_t id);

  // Draws the frame's UI commands over what is in the default framebuffer, the frame's last drawing.
  void DrawUi(const engine::RenderFrame& frame, glm::ivec2 drawableSize);

  const UiStats& Stats() const { return stats_; }
  TextAtlas& Text() { return *text_; }
  SpriteAtlas& Sprites() { return *sprites_; }

 private:
  struct Program {
    GLuint handle = 0;
    GLint screenSizeLocation = -1;
  };
  // The batcher's view of the atlases and of the textures made here.
  class Sources final : public UiBatchSources {
   public:
    explicit Sources(UiRenderer& renderer) : renderer_(renderer) {}
    const TextLayout& Layout(std::string_view text, float sizePx, int outlinePx, bool bold) override;
    float SpriteAspect(std::string_view name) override;
    bool Sprite(std::string_view name, glm::vec2 shownPx, glm::vec2& uvMin, glm::vec2& uvMax) override;
    uint32_t AtlasTexture() override;
    uint32_t Texture(uint32_t id) override;

   private:
    UiRenderer& renderer_;
  };

  UiRenderer() = default;
  bool Init(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
            std::unique_ptr<engine::SpriteSource> sprites, std::string& error);
  // 0 (logged once per id) when no such texture was made.
  GLuint FindTexture(uint32_t id);
  void EnsureIndices(size_t quads);
  static bool ValidPixels(int width, int height, std::span<const uint8_t> rgba);

  std::unique_ptr<UiAtlas> atlas_;
  std::unique_ptr<TextAtlas> text_;
  std::unique_ptr<SpriteAtlas> sprites_;
  Program plain_;     // colour and corners
  Program textured_;  // atlas or outside texture, corners
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t vertexCapacity_ = 0;  // vertices the GPU buffer holds
  size_t indexQuads_ = 0;      // quads the index buffer covers
  UiBatcher batcher_;
  Sources sources_{*this};
  UiDrawList drawList_;  // the frame's, reused
  std::unordered_map<uint32_t, GLuint> textures_;
  std::unordered_set<uint32_t> reportedMissing_;  // unknown ids already logged, so a frame loop logs once
  uint32_t nextTextureId_ = 1;
  UiStats stats_;
};

}  // namespace platform
