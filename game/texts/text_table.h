// A language's table: one text for every TextId, in the order of the names, which each table
// checks as it compiles (a name without its text does not build).
#pragma once

#include <array>
#include <string_view>

#include "game/texts/text_id.h"

namespace quintara {

struct TextEntry {
  TextId id;
  std::string_view text;  // UTF-8
};

using TextTable = std::array<TextEntry, TEXT_COUNT>;

// Every entry at the place of its name, each with a text.
consteval bool IsComplete(const TextTable& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (static_cast<size_t>(table[i].id) != i || table[i].text.empty()) return false;
  }
  return true;
}

const TextTable& EnglishTexts();
const TextTable& ChineseTexts();

}  // namespace quintara
