// Reading a picture's format and size from its header, bounds-checked at every byte.
#include "engine/render/picture_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>

namespace engine {
namespace {

constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// The signature, then the first chunk, which must be IHDR: length 13, width, height.
std::optional<PictureHeader> ReadPng(std::span<const uint8_t> bytes, std::string& error) {
  constexpr size_t IHDR_END = 8 + 4 + 4 + 8;  // signature, chunk length, chunk type, width and height
  if (bytes.size() < IHDR_END) {
    error = "PNG header cut short";
    return std::nullopt;
  }
  if (BigEndian(bytes, 8, 4) != 13 || BigEndian(bytes, 12, 4) != BigEndian(BytesOf("IHDR"), 0, 4)) {
    error = "PNG without its IHDR chunk first";
    return std::nullopt;
  }
  const uint32_t width = BigEndian(bytes, 16, 4);
  const uint32_t height = BigEndian(bytes, 20, 4);
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) {  // the format's own bound
    error = "PNG size out of range";
    return std::nullopt;
  }
  return PictureHeader{PictureFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// coding conditions) share their range but are not frames.
bool IsFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers with no length after them.
bool IsStandalone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

std::optional<PictureHeader> ReadJpeg(std::span<const uint8_t> bytes, std::string& error) {
  size_t at = 2;  // past the start-of-image marker
  for (;;) {
    if (at >= bytes.size() || bytes[at] != 0xFF) {
      error = at >= bytes.size() ? "JPEG ends before its frame header" : "JPEG damaged before its frame header";
      return std::nullopt;
    }
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;  // fill bytes may pad a marker
    if (at >= bytes.size()) {
      error = "JPEG ends before its frame header";
      return std::nullopt;
    }
    const uint8_t marker = bytes[at++];
    if (IsStandalone(marker)) continue;
    if (marker == 0x00 || marker == 0xD9 || marker == 0xDA) {  // stuffing, end of image, image data
      error = "JPEG without a frame header before its image data";
      return std::nullopt;
    }
    if (bytes.size() - at < 2) {
      error = "JPEG ends before its frame header";
      return std::nullopt;
    }
    const size_t length = BigEndian(bytes, at, 2);  // counts its own two bytes
    if (length < 2 || length > bytes.size() - at) {
      error = "JPEG segment length out of range";
      return std::nullopt;
    }
    if (IsFrameMarker(marker)) {
      if (length < 8) {  // length, precision, height, width, component count
        error = "JPEG frame header cut short";
        return std::nullopt;
      }
      const auto height = static_cast<int>(BigEndian(bytes, at + 3, 2));
      const auto width = static_cast<int>(BigEndian(bytes, at + 5, 2));
      return PictureHeader{PictureFormat::Jpeg, width, height};
    }
    at += length;
  }
}

}  // namespace

PictureCheck CheckPicture(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureCheck check;
  if (bytes.size() > limits.maxBytes) {
    check.error = fmt::format("picture of {} bytes, over the limit of {}", bytes.size(), limits.maxBytes);
    return check;
  }
  std::optional<PictureHeader> header;
  if (bytes.size() >= PNG_SIGNATURE.size() && std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin())) {
    header = ReadPng(bytes, check.error);
  } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    header = ReadJpeg(bytes, check.error);
  } else {
    check.error = "not a PNG or JPEG picture";
  }
  if (!header) return check;
  check.header = *header;
  if (header->width <= 0 || header->height <= 0) {
    check.error = fmt::format("picture of {} x {} pixels has no area", header->width, header->height);
  } else if (header->width > limits.maxWidth || header->height > limits.maxHeight) {
    check.error = fmt::format("picture of {} x {} pixels, over the limit of {} x {}", header->width, header->height,
                              limits.maxWidth, limits.maxHeight);
  }
  return check;
}

}  // namespace engine
