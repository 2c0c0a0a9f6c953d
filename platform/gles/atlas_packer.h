// Where rectangles go in a square atlas: a skyline of the filled height across the atlas, each
// rectangle placed where it raises it least (stb_rect_pack), so glyphs of many heights and large
// pictures share the atlas without rows of one height fencing off the room a large one needs.
// Pure bookkeeping, no GL: the UI atlas asks it for room and uploads the pixels itself.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

namespace platform {

class AtlasPacker {
 public:
  explicit AtlasPacker(int size);
  ~AtlasPacker();
  AtlasPacker(const AtlasPacker&) = delete;
  AtlasPacker& operator=(const AtlasPacker&) = delete;

  // The top-left of a free `extent`, or false when the atlas has no room left for it.
  bool Pack(glm::ivec2 extent, glm::ivec2& at);
  // Forgets every placement.
  void Clear();

  int Size() const { return size_; }

 private:
  struct Skyline;
  int size_;
  std::unique_ptr<Skyline> skyline_;
};

}  // namespace platform
