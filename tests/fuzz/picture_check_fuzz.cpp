// Arbitrary bytes to the header check that stands before every picture decoder: no crash, no read
// past the end, and an accepted picture always lies within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::PictureLimits limits;
  const engine::PictureCheck check = engine::CheckPicture({data, size}, limits);
  if (check.Ok() && (check.header.width <= 0 || check.header.height <= 0 || check.header.width > limits.maxWidth ||
                     check.header.height > limits.maxHeight)) {
    std::abort();
  }
  return 0;
}
