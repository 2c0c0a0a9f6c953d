// The bytes a picture's header starts with, written by hand, for the checks that read only the
// header: a PNG's signature and IHDR chunk, and big-endian numbers for the rest.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

inline std::string Be16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
inline std::string Be32(uint32_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

// The signature and a first chunk of that name and length holding the size, 8-bit RGBA.
inline std::string PngHeader(uint32_t width, uint32_t height, const std::string& chunk = "IHDR", uint32_t length = 13) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(length) + chunk + Be32(width) + Be32(height) +
         std::string("\x08\x06\0\0\0", 5);
}

}  // namespace testing_support
