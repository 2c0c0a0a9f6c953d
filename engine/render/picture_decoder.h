// The seam to the platform's image library: checked PNG or JPEG bytes in, RGBA pixels out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/picture_check.h"

namespace engine {

// RGBA8 pixels, rows top first, no padding between rows.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // Decodes bytes that CheckPicture took as `format`, as that format only. False with `error` set
  // when they do not decode; nothing throws.
  virtual bool Decode(std::span<const uint8_t> bytes, PictureFormat format, DecodedPicture& out,
                      std::string& error) = 0;
};

}  // namespace engine
