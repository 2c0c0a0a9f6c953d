// The UI pass: the frame's quads, sprites and labels over the 3D image as if drawn in order, in
// few draws: labels and sprites share one atlas, and a command joins the earliest draw of its
// kind that nothing it overlaps is drawn after. A menu of panels, icons and labels is about three
// draws. On a software rasteriser the cost is the pixels blended, so opaque panels are drawn
// without blending, and a translucent panel is not drawn where an opaque one covers it later.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

  // Draws the frame's UI commands over what is in the default framebuffer, the frame's last drawing,
  // and hands the frame's commands to the driver: an offscreen surface's swap flushes nothing, and
  // unflushed frames would pile up there.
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
    glm::vec3 shape;  // half width, half height, corner radius (pixels)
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
    // The rounded rect the corners are measured on, when the quad is a piece of one; else itself.
    glm::vec2 shapeMin{0.0f};
    glm::vec2 shapeMax{0.0f};
    float rotation = 0.0f;  // radians counterclockwise on the screen, about the shape's centre
  };
  enum class Kind : uint8_t { Opaque, Blended, Textured };
  // One command's quads (or one part of them) and the box they cover, as batching sees them.
  struct Item {
    Kind kind = Kind::Blended;
    GLuint texture = 0;  // of a textured item
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    uint32_t firstQuad = 0;  // in quads_
    uint32_t quadCount = 0;
    uint32_t batch = 0;
  };
  // One draw: quads of one kind, contiguous in the vertex buffer.
  struct Batch {
    Kind kind = Kind::Blended;
    GLuint texture = 0;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
  };
  struct Program {
    GLuint handle = 0;
    GLint screenSizeLocation = -1;
  };

  UiRenderer() = default;
  bool Init(const UiRendererDesc& desc, std::unique_ptr<engine::GlyphSource> glyphs,
            std::unique_ptr<engine::SpriteSource> sprites, std::string& error);
  // 0 (logged once per id) when no such texture was made.
  GLuint FindTexture(uint32_t id);
  // An opaque plain rect, with the index of the command that draws it.
  struct Occluder {
    glm::vec2 min;
    glm::vec2 max;
    size_t command;
  };

  void AddQuad(const Quad& quad);
  // The box a quad covers on the screen, turned or not.
  static std::pair<glm::vec2, glm::vec2> Covered(const Quad& quad);
  // Closes the item of the quads added since the last one.
  void EndItem(Kind kind);
  // The opaque plain rects of the frame's commands, which hide what earlier commands drew there.
  void CollectOccluders(const engine::RenderFrame& frame);
  // A plain square quad, less what opaque commands after `command` cover.
  void AddUncovered(const Quad& quad, size_t command);
  // A plain quad with rounded corners: opaque in its middle, blended at its corners and edges.
  void AddOpaqueRounded(const Quad& quad);
  bool Overlaps(const Item& a, const Item& b) const;
  // Gives each item its draw: after every draw holding something it overlaps, in the earliest
  // draw of its kind from there, or a new one just there.
  void AssignBatches();
  // Writes every item's vertices into its draw's range.
  void FillVertices();
  void AddImage(const engine::RenderFrame& frame, const engine::UiCommand& command, size_t index, uint32_t color);
  void AddText(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color);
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
  std::vector<Quad> quads_;    // the frame's, in command order
  std::vector<Occluder> occluders_;
  std::vector<std::pair<glm::vec2, glm::vec2>> pieces_;  // of a quad being cut, and the next cut's
  std::vector<std::pair<glm::vec2, glm::vec2>> cut_;
  std::vector<Item> items_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> batchCursor_;  // next free quad of each draw while filling
  std::vector<Vertex> vertices_;       // in draw order
  std::unordered_map<uint32_t, GLuint> textures_;
  std::unordered_set<uint32_t> reportedMissing_;  // unknown ids already logged, so a frame loop logs once
  uint32_t nextTextureId_ = 1;
  bool overflowReported_ = false;
  UiStats stats_;
};

}  // namespace platform
