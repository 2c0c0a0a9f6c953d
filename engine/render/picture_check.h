// What a downloaded picture is, read from its first bytes before anything decodes it: only PNG and
// JPEG are taken, and only up to a pixel size, so a hostile file never reaches a decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class PictureFormat : uint8_t { Png, Jpeg };

struct PictureLimits {
  size_t maxBytes = size_t{2} * 1024 * 1024;  // the file itself
  int maxWidth = 1024;                        // pixels; decoding costs width * height * 4 bytes
  int maxHeight = 1024;
};

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

struct PictureCheck {
  PictureHeader header;
  std::string error;  // empty when the picture may be decoded; otherwise why not, in words
  bool Ok() const { return error.empty(); }
};

// A PNG by its signature and IHDR chunk, a JPEG by its start marker and first frame header (the
// segments before it are walked by their lengths). Anything else, a header cut short, a size of 0
// or one beyond `limits` is refused.
PictureCheck CheckPicture(std::span<const uint8_t> bytes, const PictureLimits& limits);

// The bytes of a downloaded body, for the checks and the decoder.
inline std::span<const uint8_t> BytesOf(std::string_view body) {
  return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
}

}  // namespace engine
