// The languages the game speaks, their codes ("en", "zh") and the choice from the device's
// preferred languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quintara {

enum class Language { English, Chinese };

inline constexpr Language LANGUAGES[] = {Language::English, Language::Chinese};

// "en" or "zh": on the command line and in the store.
std::string_view LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);
// The first of `preferred` (tags such as "zh-CN", "zh_Hans_SG", "en_US.UTF-8", most preferred
// first) that the game speaks, by its language part alone; English when none is.
Language LanguageFromPreferred(const std::vector<std::string>& preferred);

}  // namespace quintara
