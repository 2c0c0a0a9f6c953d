// The UI's draw lists: the frame's quads, sprites and labels laid out in window pixels and put in
// few draws, as if drawn one by one in order. Labels and sprites share one atlas, and a command
// joins the earliest draw of its kind that nothing it overlaps is drawn after: a menu of panels,
// icons and labels is about three draws. On a software rasteriser the cost is the pixels blended,
// so opaque panels go in draws without blending, and a translucent panel is cut where an opaque
// one covers it later. Plain data and no GL: the GL renderer uploads the vertices and issues the
// draws in order.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/render_frame.h"
#include "platform/gles/text_layout.h"

namespace platform {

// How a draw's quads are drawn: opaque plain colour without blending, blended plain colour, or
// blended texels of one texture.
enum class UiDrawKind : uint8_t { Opaque, Blended, Textured };

struct UiVertex {
  glm::vec2 position;  // window pixels
  glm::vec2 uv;
  glm::vec2 local;  // window pixels from the quad's centre, where corner coverage is measured
  uint32_t color;   // RGBA8, normalised by the attribute
  uint32_t second;  // RGBA8: a label's outline colour; a picture's tint alpha (see the shader)
  glm::vec3 shape;  // half width, half height, corner radius (pixels)
};

// One draw: quads of one kind (and texture), contiguous in the vertices, four vertices a quad.
struct UiDraw {
  UiDrawKind kind = UiDrawKind::Blended;
  uint32_t texture = 0;  // of a textured draw
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;  // in draw order
  std::vector<UiDraw> draws;       // in the order they are drawn
  size_t QuadCount() const { return vertices.size() / 4; }
};

// What the batcher asks of the atlases and of the textures made from outside pixels.
class UiBatchSources {
 public:
  virtual ~UiBatchSources() = default;
  // The label laid out (in the bold face when `bold`), its glyphs in the atlas texture; valid until
  // the batch is built.
  virtual const TextLayout& Layout(std::string_view text, float sizePx, int outlinePx, bool bold) = 0;
  // The sprite's width over its height; 0 when it cannot be drawn.
  virtual float SpriteAspect(std::string_view name) = 0;
  // A raster of the sprite in the atlas texture for a quad of `shownPx` pixels; false when it
  // cannot be drawn (its quad is drawn in plain colour).
  virtual bool Sprite(std::string_view name, glm::vec2 shownPx, glm::vec2& uvMin, glm::vec2& uvMax) = 0;
  virtual uint32_t AtlasTexture() = 0;
  // The texture of a command's textureId; 0 (plain colour) for an id it does not know.
  virtual uint32_t Texture(uint32_t id) = 0;
};

class UiBatcher {
 public:
  // 16-bit indices reach 65536 vertices: 16384 quads per frame, far above a full canvas.
  static constexpr size_t MAX_QUADS = 16384;

  // The frame's UI commands as draws, into `out` (its storage reused).
  void Build(const engine::RenderFrame& frame, UiBatchSources& sources, UiDrawList& out);

 private:
  // One quad as the pass draws it.
  struct Quad {
    uint32_t texture = 0;  // 0: plain colour, reads no texel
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
  // One command's quads (or one part of them) and the box they cover, as batching sees them.
  struct Item {
    UiDrawKind kind = UiDrawKind::Blended;
    uint32_t texture = 0;  // of a textured item
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    uint32_t firstQuad = 0;  // in quads_
    uint32_t quadCount = 0;
    uint32_t batch = 0;
  };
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
  void EndItem(UiDrawKind kind);
  // The opaque plain rects of the frame's commands, which hide what earlier commands drew there.
  void CollectOccluders(const engine::RenderFrame& frame);
  // A plain square quad, less what opaque commands after `command` cover.
  void AddUncovered(const Quad& quad, size_t command);
  // A plain quad with rounded corners: opaque in its middle, blended at its corners and edges.
  void AddOpaqueRounded(const Quad& quad);
  bool Overlaps(const Item& a, const Item& b) const;
  // Gives each item its draw: after every draw holding something it overlaps, in the earliest
  // draw of its kind from there, or a new one just there.
  void AssignBatches(std::vector<UiDraw>& draws);
  // Writes every item's vertices into its draw's range.
  void FillVertices(UiDrawList& out);
  void AddImage(const engine::RenderFrame& frame, const engine::UiCommand& command, size_t index, uint32_t color,
                UiBatchSources& sources);
  void AddText(const engine::RenderFrame& frame, const engine::UiCommand& command, uint32_t color,
               UiBatchSources& sources);

  std::vector<Quad> quads_;  // the frame's, in command order
  std::vector<Occluder> occluders_;
  std::vector<std::pair<glm::vec2, glm::vec2>> pieces_;  // of a quad being cut, and the next cut's
  std::vector<std::pair<glm::vec2, glm::vec2>> cut_;
  std::vector<Item> items_;
  std::vector<uint32_t> batchCursor_;  // next free quad of each draw while filling
  bool overflowReported_ = false;
};

}  // namespace platform
