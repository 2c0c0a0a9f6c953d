// Where rectangles go in a square atlas: shelves (rows) of similar heights, filled left to right.
// Pure bookkeeping, no GL: the UI atlas asks it for room and uploads the pixels itself.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class AtlasPacker {
 public:
  explicit AtlasPacker(int size) : size_(size) {}

  // The top-left of a free `extent`, or false when the atlas has no room left for it.
  bool Pack(glm::ivec2 extent, glm::ivec2& at);
  // Forgets every placement.
  void Clear();

  int Size() const { return size_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;  // texels taken from the left
  };

  int size_;
  int nextShelfY_ = 0;  // where a new shelf opens
  std::vector<Shelf> shelves_;
};

}  // namespace platform
