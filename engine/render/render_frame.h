// Plain data of one frame, filled by the engine and drawn by a renderer back-end.
//
// The frame object is kept and refilled every frame: Clear() empties the lists but keeps their
// capacity, and label text goes into one shared buffer, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MeshKind : uint8_t { Box, Sphere, Gem };
inline constexpr int MESH_KIND_COUNT = 3;

enum class Projection : uint8_t { Perspective, Orthographic };

struct RenderCamera {
  glm::vec3 position{0.0f};
  // Looks along local +z with local +y up (left-handed world).
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Projection projection = Projection::Perspective;
  float fovDegrees = 60.0f;  // vertical
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  float orthoSize = 5.0f;  // half of the visible height in world units
  float minAspect = 0.0f;  // see Camera::minAspect
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct DirectionalLight {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, need not be normalised
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
};

// Instances are grouped by (mesh, materialKey) into one draw each; colours travel per instance,
// so a shared material whose colour changes shows the change on every user in the same frame.
struct MeshInstance {
  MeshKind mesh = MeshKind::Box;
  uint32_t materialKey = 0;
  glm::vec4 color{1.0f};     // alpha unused: the 3D pass is opaque
  glm::vec4 emission{0.0f};  // added after lighting; alpha unused
  glm::mat4 model{1.0f};
};

// Canvas pixels of the window: origin top-left, x right, y down.
struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  // Where a finger presses it.
  glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

enum class TextAlignX : uint8_t { Left, Center, Right };
enum class TextAlignY : uint8_t { Top, Middle, Bottom };

enum class UiCommandKind : uint8_t { Quad, Text };

// One UI draw; commands are drawn in list order after the 3D pass. Build them with
// RenderFrame::AddQuad / AddText.
struct UiCommand {
  UiCommandKind kind = UiCommandKind::Quad;
  UiRect rect;
  glm::vec4 color{1.0f};   // alpha blends; tints a sprite
  uint32_t textureId = 0;  // quads: 0 draws plain colour (or the sprite)
  // The command's string, a slice of RenderFrame::textBuffer so that it needs no string of its
  // own: a label's text, or a quad's sprite name (empty: no sprite).
  uint32_t textOffset = 0;
  uint32_t textLength = 0;
  float cornerRadiusPx = 0.0f;  // quads: rounds the corners, anti-aliased
  bool preserveAspect = false;  // sprites: fitted inside the rect, centred, instead of stretched
  float rotation = 0.0f;        // quads: radians counterclockwise on the screen, about the rect's centre
  float fontSizePx = 0.0f;
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  glm::vec4 outlineColor{0.0f};  // text: alpha 0 draws no outline
  float outlineWidthPx = 0.0f;
  bool bold = false;  // text: in the bold face
  // How much larger than laid out the element is shown, by its own scale and its parents' (a pop,
  // a pulse, a press): labels and pictures are made at their laid-out size and drawn this much
  // larger, so an element that grows or pulses makes no new glyphs or pictures as it goes.
  float drawScale = 1.0f;
};

struct UiQuadDesc {
  UiRect rect;
  glm::vec4 color{1.0f};
  uint32_t textureId = 0;
  std::string_view sprite;  // a vector picture by name; empty for none
  float cornerRadiusPx = 0.0f;
  bool preserveAspect = false;
};

struct UiTextDesc {
  float fontSizePx = 32.0f;
  glm::vec4 color{1.0f};
  UiRect rect;
  TextAlignX alignX = TextAlignX::Center;
  TextAlignY alignY = TextAlignY::Middle;
  glm::vec4 outlineColor{0.0f};
  float outlineWidthPx = 0.0f;
  bool bold = false;
};

struct RenderFrame {
  RenderCamera camera;
  DirectionalLight light;
  glm::vec3 ambient{0.3f};
  std::vector<MeshInstance> instances;
  std::vector<UiCommand> ui;
  std::string textBuffer;  // UTF-8 of every label of the frame, back to back

  void Clear() {
    instances.clear();
    ui.clear();
    textBuffer.clear();
  }

  void AddQuad(const UiRect& rect, const glm::vec4& color, uint32_t textureId = 0) {
    AddQuad({.rect = rect, .color = color, .textureId = textureId});
  }

  void AddQuad(const UiQuadDesc& desc) {
    UiCommand& command = ui.emplace_back();
    command.kind = UiCommandKind::Quad;
    command.rect = desc.rect;
    command.color = desc.color;
    command.textureId = desc.textureId;
    command.textOffset = static_cast<uint32_t>(textBuffer.size());
    command.textLength = static_cast<uint32_t>(desc.sprite.size());
    command.cornerRadiusPx = desc.cornerRadiusPx;
    command.preserveAspect = desc.preserveAspect;
    textBuffer.append(desc.sprite);
  }

  void AddText(std::string_view utf8, const UiTextDesc& desc) {
    UiCommand& command = ui.emplace_back();
    command.kind = UiCommandKind::Text;
    command.rect = desc.rect;
    command.color = desc.color;
    command.textOffset = static_cast<uint32_t>(textBuffer.size());
    command.textLength = static_cast<uint32_t>(utf8.size());
    command.fontSizePx = desc.fontSizePx;
    command.alignX = desc.alignX;
    command.alignY = desc.alignY;
    command.outlineColor = desc.outlineColor;
    command.outlineWidthPx = desc.outlineWidthPx;
    command.bold = desc.bold;
    textBuffer.append(utf8);
  }

  // A label's text, or a quad's sprite name.
  std::string_view Text(const UiCommand& command) const {
    return std::string_view(textBuffer).substr(command.textOffset, command.textLength);
  }
};

}  // namespace engine
