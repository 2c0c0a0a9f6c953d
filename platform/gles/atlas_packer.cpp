// Skyline packing on stb_rect_pack, one rectangle at a time as the UI asks for room.
#include "platform/gles/atlas_packer.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <vector>

namespace platform {

struct AtlasPacker::Skyline {
  stbrp_context context{};
  std::vector<stbrp_node> nodes;  // as many as texels across: the packer then never runs short
};

AtlasPacker::AtlasPacker(int size) : size_(size), skyline_(std::make_unique<Skyline>()) {
  skyline_->nodes.resize(static_cast<size_t>(size > 0 ? size : 1));
  Clear();
}

AtlasPacker::~AtlasPacker() = default;

bool AtlasPacker::Pack(glm::ivec2 extent, glm::ivec2& at) {
  if (extent.x <= 0 || extent.y <= 0 || extent.x > size_ || extent.y > size_) return false;
  stbrp_rect rect{};
  rect.w = extent.x;
  rect.h = extent.y;
  if (stbrp_pack_rects(&skyline_->context, &rect, 1) != 1 || rect.was_packed == 0) return false;
  at = glm::ivec2(rect.x, rect.y);
  return true;
}

void AtlasPacker::Clear() {
  stbrp_init_target(&skyline_->context, size_, size_, skyline_->nodes.data(), static_cast<int>(skyline_->nodes.size()));
  // Best fit: the lowest place that wastes the least, which keeps short entries off tall gaps.
  stbrp_setup_heuristic(&skyline_->context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
}

}  // namespace platform
