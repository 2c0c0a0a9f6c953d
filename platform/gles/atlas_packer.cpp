// Shelf packing: a rectangle joins the shelf that fits it with the least height to spare, so
// glyphs of one size share rows and a tall sprite does not leave a tall row half empty.
#include "platform/gles/atlas_packer.h"

namespace platform {
namespace {

// A shelf more than this much taller than a rectangle is kept for taller ones while a new shelf
// can still be opened: rows of small glyphs do not fill rows made for icons.
constexpr float MAX_SPARE_HEIGHT = 0.3f;

}  // namespace

bool AtlasPacker::Pack(glm::ivec2 extent, glm::ivec2& at) {
  if (extent.x <= 0 || extent.y <= 0 || extent.x > size_ || extent.y > size_) return false;
  Shelf* best = nullptr;
  Shelf* anyFit = nullptr;  // the least wasteful shelf that fits, however much taller
  for (Shelf& shelf : shelves_) {
    if (shelf.height < extent.y || size_ - shelf.used < extent.x) continue;
    if (anyFit == nullptr || shelf.height < anyFit->height) anyFit = &shelf;
    if (shelf.height <= extent.y + static_cast<int>(static_cast<float>(extent.y) * MAX_SPARE_HEIGHT)) {
      if (best == nullptr || shelf.height < best->height) best = &shelf;
    }
  }
  if (best == nullptr && nextShelfY_ + extent.y <= size_) {
    shelves_.push_back({.y = nextShelfY_, .height = extent.y, .used = 0});
    nextShelfY_ += extent.y;
    best = &shelves_.back();
  }
  if (best == nullptr) best = anyFit;
  if (best == nullptr) return false;
  at = glm::ivec2(best->used, best->y);
  best->used += extent.x;
  return true;
}

void AtlasPacker::Clear() {
  shelves_.clear();
  nextShelfY_ = 0;
}

}  // namespace platform
