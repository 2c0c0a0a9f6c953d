// An axis-aligned rectangle in canvas units (y up), as UI layout works with it.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Rect {
  Vec2 min{0.0f};   // lower-left corner
  Vec2 size{0.0f};  // a negative size (too much negative sizeDelta) contains nothing

  Vec2 Center() const { return min + size * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

}  // namespace engine
