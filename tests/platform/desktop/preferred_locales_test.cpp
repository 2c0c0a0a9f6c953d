// The desktop's preferred languages as SDL's own query gives them, over the environments a desktop
// has: the same tags in the same order, whatever SDL makes of odd values.
#include "platform/desktop/preferred_locales.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_env.h"

namespace platform {
namespace {

using testing_support::ScopedEnv;

// SDL ends its array with an entry whose language is null, so the walk stops there and needs no
// length. A null country means a bare language, giving "en" rather than "en_US".
std::vector<std::string> SdlPreferredLocales() {
  std::vector<std::string> tags;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return tags;
  for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
    tags.push_back(l->country != nullptr ? std::string(l->language) + "_" + l->country : std::string(l->language));
  }
  // The array is the caller's to free; the tags are copies by now, so they outlive it.
  SDL_free(locales);
  return tags;
}

TEST(PreferredLocales, ReadTheEnvironmentAsSdlDoes) {
  using Value = std::optional<std::string>;
  struct Case {
    Value lang, language, lcAll, lcMessages;
    std::vector<std::string> expected;
  };
  // Thirty five-letter tags and 29 colons make a value of 179 characters.
  const std::string longList = [] {
    std::string list;
    for (int i = 0; i < 30; ++i) list.append(i == 0 ? "" : ":").append(i % 2 == 0 ? "zh_CN" : "en_GB");
    return list;
  }();
  // LANG's tag comes before LANGUAGE's list. Encodings after a dot and modifiers after @ are
  // dropped, and C gives nothing while POSIX passes as a tag. With three parts the last one counts
  // as the country: ca_ES_VALENCIA becomes ca_VALENCIA. LC_ALL and LC_MESSAGES change nothing,
  // even when they are the only ones set.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}},
      {"en_US.UTF-8", std::nullopt, std::nullopt, std::nullopt, {"en_US"}},
      {"zh_CN.UTF-8", "en_GB:en", std::nullopt, std::nullopt, {"zh_CN", "en_GB", "en"}},
      {std::nullopt, "zh_CN:en", std::nullopt, std::nullopt, {"zh_CN", "en"}},
      {"", "fr", std::nullopt, std::nullopt, {"fr"}},
      {"C", std::nullopt, std::nullopt, std::nullopt, {}},
      {"C.UTF-8", "C", std::nullopt, std::nullopt, {}},
      {"POSIX", std::nullopt, std::nullopt, std::nullopt, {"POSIX"}},
      {"de_DE@euro", "::sr_RS@latin:", std::nullopt, std::nullopt, {"de_DE", "sr_RS"}},
      {"ca_ES_VALENCIA.UTF-8", std::nullopt, std::nullopt, std::nullopt, {"ca_VALENCIA"}},
      {" en _US", "_GB:pt_:e n", std::nullopt, std::nullopt, {"en_US", "_GB", "pt_", "e"}},
      {"en_US.UTF-8", std::nullopt, "zh_CN.UTF-8", "ja_JP.UTF-8", {"en_US"}},
      {std::nullopt, std::nullopt, "zh_CN.UTF-8", "ja_JP.UTF-8", {}},
      {longList, std::nullopt, std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that both queries below run under the same case's values.
    const ScopedEnv lang("LANG", c.lang), language("LANGUAGE", c.language), lcAll("LC_ALL", c.lcAll),
        lcMessages("LC_MESSAGES", c.lcMessages);
    const std::string what = "LANG=" + c.lang.value_or("(unset)") + " LANGUAGE=" + c.language.value_or("(unset)");
    const std::vector<std::string> sdl = SdlPreferredLocales();
    EXPECT_EQ(PreferredLocales(), sdl) << what;
    // The long list's empty expectation is only a filler: that case checks agreement with SDL, not
    // a fixed answer.
    if (c.lang != longList) {
      EXPECT_EQ(sdl, c.expected) << what;
    }
  }
}

}  // namespace
}  // namespace platform
