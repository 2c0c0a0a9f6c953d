// Where the UI's sprites come from: vector pictures by name behind a small interface, so the
// renderer never sees the file format or the library that reads it.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteBitmap {
  glm::ivec2 size{0};
  std::vector<uint8_t> rgba;  // size.x * size.y texels, straight alpha, top row first
};

class SpriteSource {
 public:
  virtual ~SpriteSource() = default;

  // The picture's width over its height; false (with one log line saying why) when the named
  // picture cannot be read.
  virtual bool Aspect(std::string_view name, float& aspect) = 0;
  // Draws the picture stretched over exactly `size` pixels into `out` (reused between calls);
  // false (logged) when it cannot.
  virtual bool Rasterise(std::string_view name, glm::ivec2 size, SpriteBitmap& out) = 0;
};

}  // namespace engine
