// Text between UTF-8 (the engine's and the game's) and UTF-16 (Java's strings, JSON's \u escapes).
// Malformed input never fails a conversion: each bad byte or lone surrogate becomes U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The character that starts at `at`, moving `at` past it; a malformed sequence (cut short,
// overlong, a surrogate, past U+10FFFF) gives U+FFFD and moves one byte on.
char32_t NextCodepoint(std::string_view utf8, size_t& at);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
