// UTF-8 decoding and the conversions to and from UTF-16.
#include "engine/core/utf.h"

namespace engine {

// Turns UTF-8 into UTF-16 and back, one code point at a time. NextCodepoint takes the length and
// the first bits from the lead byte, folds in six bits from each following byte and judges the
// value once it is whole. Utf8ToUtf16 loops on it and ends because each call moves `at` by at
// least one byte; `at` must be inside the text when calling.
char32_t NextCodepoint(std::string_view utf8, size_t& at) {
  const auto lead = static_cast<uint8_t>(utf8[at]);
  size_t length = 0;
  char32_t codepoint = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07u;
  } else {
    ++at;
    return REPLACEMENT_CHARACTER;
  }
  if (at + length > utf8.size()) {
    ++at;
    return REPLACEMENT_CHARACTER;
  }
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(utf8[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return REPLACEMENT_CHARACTER;
    }
    codepoint = (codepoint << 6) | (next & 0x3Fu);
  }
  // The smallest value that needs each length, indexed by it: the bytes C0 80 assemble to 0, below
  // 0x80, so they are refused as overlong.
  constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codepoint < SHORTEST[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    ++at;
    return REPLACEMENT_CHARACTER;
  }
  at += length;
  return codepoint;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string utf16;
  // Enough for the whole result, since no byte yields more than one unit: four bytes make two.
  utf16.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const char32_t c = NextCodepoint(utf8, at);
    if (c < 0x10000) {
      utf16.push_back(static_cast<char16_t>(c));
    } else {
      // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D and lower ten 0x200 give D83D DE00.
      utf16.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      utf16.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return utf16;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string utf8;
  // Only a first guess: one unit can take three bytes.
  utf8.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = REPLACEMENT_CHARACTER;
    }
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

}  // namespace engine
