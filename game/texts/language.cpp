// Language codes and the choice from preferred-language tags.
#include "game/texts/language.h"

#include <algorithm>

namespace quintara {

// Maps languages to codes and back, and picks one from device tags. The reverse lookup compares
// with this function's own results, so both directions stay in step.
std::string_view LanguageCode(Language language) { return language == Language::Chinese ? "zh" : "en"; }

std::optional<Language> LanguageFromCode(std::string_view code) {
  for (const Language language : LANGUAGES) {
    if (code == LanguageCode(language)) return language;
  }
  return std::nullopt;
}

Language LanguageFromPreferred(const std::vector<std::string>& preferred) {
  for (const std::string& tag : preferred) {
    // Without a separator find_first_of gives npos and the whole tag is kept.
    std::string code = tag.substr(0, tag.find_first_of("-_.@"));
    // The comparison is case-sensitive, so "ZH-cn" matches only once lowered.
    std::ranges::transform(code, code.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    if (const std::optional<Language> language = LanguageFromCode(code)) return *language;
  }
  return Language::English;
}

}  // namespace quintara
