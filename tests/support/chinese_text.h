// Whether a text holds Chinese: a character of the CJK blocks, their punctuation or the
// full-width forms.
#pragma once

#include <string_view>

#include "engine/core/utf.h"

namespace quintara::testing {

inline bool HasChinese(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    const char32_t c = engine::NextCodepoint(utf8, at);
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F))
      return true;
  }
  return false;
}

}  // namespace quintara::testing
