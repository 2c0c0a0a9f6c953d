// Catalogue texts for the popup's labels: hidden characters and broken bytes out, caps, and
// wrapping of Latin and CJK text.
#include "game/services/promotion_text.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(PromotionText, OnlyWhatALabelShowsIsKept) {
  const TextFit line{.maxCharacters = 100, .lineUnits = 100, .maxLines = 1};
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Lantern Drift", "Lantern Drift"},
      {"  Lantern\tDrift \n", "Lantern Drift"},
      {"Lan\x01te\x1brn\x7f Dr\u0085ift", "Lantern Drift"},          // C0, DEL and C1 controls
      {"\u202Efig\u202C \u2066x\u2069\u200B\u200E\uFEFF", "fig x"},  // direction and invisible marks
      {"line\none", "line one"},                                     // one line: breaks become spaces
      {"👩\u200D🚀 雪山", "👩\u200D🚀 雪山"},                            // the joiner of an emoji stays
      {std::string("a\xff\xc0\x80z\xed\xa0\x80"), "a\uFFFD\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD"},  // broken UTF-8
      {std::string("\xf4\x90\x80\x80!"), "\uFFFD\uFFFD\uFFFD\uFFFD!"},                        // beyond U+10FFFF
      {std::string("x\xe2\x82"), "x\uFFFD\uFFFD"},                                            // cut short at the end
      {"", ""},
      {"\x01\x02", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FitPromotionText(c.text, line), c.shown) << c.text;
}

TEST(PromotionText, LongTextIsCutAndWrapped) {
  struct Case {
    const char* what;
    std::string text;
    TextFit fit;
    std::string shown;
  } cases[] = {
      {"under the cap", "abcdef", {6, 10, 1}, "abcdef"},
      {"over the cap", "abcdefg", {6, 10, 1}, "abcde…"},
      {"cap counts characters, not bytes", "雪山雪山雪山雪", {6, 20, 1}, "雪山雪山雪…"},
      {"wrapped at spaces", "one two three four", {0, 9, 3}, "one two\nthree\nfour"},
      {"a word longer than a line", "abcdefghijkl", {0, 5, 3}, "abcde\nfghij\nkl"},
      {"CJK takes two units and breaks anywhere", "雪山雪山雪山", {0, 5, 3}, "雪山\n雪山\n雪山"},
      {"too many lines", "one two three four five", {0, 9, 2}, "one two\nthree…"},
      {"the ellipsis fits its line", "abcdefghi abcdefghi abc", {0, 9, 2}, "abcdefghi\nabcdefgh…"},
      {"own line breaks kept", "one\n\ntwo", {0, 20, 3}, "one\n\ntwo"},
      {"spaces at a break vanish", "one      two", {0, 5, 2}, "one\ntwo"},
  };
  for (const Case& c : cases) EXPECT_EQ(FitPromotionText(c.text, c.fit), c.shown) << c.what;
}

}  // namespace
}  // namespace quintara
