// UTF-8 and UTF-16 conversions: every character crosses intact, malformed input becomes U+FFFD.
#include "engine/core/utf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf, EveryKindOfCharacterCrossesBothWaysIntact) {
  const std::string text = "Hi \xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 \x7f end";  // é 中文 😀
  const std::u16string utf16 = Utf8ToUtf16(text);
  EXPECT_EQ(utf16, u"Hi \u00e9 \u4e2d\u6587 \U0001F600 \x7f end");
  EXPECT_EQ(Utf16ToUtf8(utf16), text);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"\xff", u"\ufffd"},                                // not a lead byte
      {"a\xc3", u"a\ufffd"},                              // cut short
      {"\xc0\xaf", u"\ufffd\ufffd"},                      // overlong
      {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},            // a surrogate written as UTF-8
      {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
      {"\xe4\xb8x", u"\ufffd\ufffdx"},                    // continuation missing
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(Utf16ToUtf8(std::u16string_view(lone, 4)),
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd");
}

}  // namespace
}  // namespace engine
