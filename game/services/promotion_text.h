// Catalogue texts made fit for a label: plain text (no control or direction characters, valid
// UTF-8), at most so many characters, wrapped into at most so many lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quintara {

struct TextFit {
  size_t maxCharacters = 40;  // counted in code points, the ellipsis included; 0: no cap
  // Line width in units of a narrow character; wide ones (CJK, emoji) take two. Labels break
  // lines only at "\n", so the text is wrapped here.
  int lineUnits = 30;
  int maxLines = 1;  // 1: line breaks of the text become spaces
};

// Drops control characters (a tab becomes a space, a line or paragraph separator a line break),
// direction overrides and marks, and byte sequences that are not UTF-8 (as U+FFFD); trims the
// ends; cuts at `maxCharacters` and wraps at spaces where there are any, ending a cut text with
// "…".
std::string FitPromotionText(std::string_view text, const TextFit& fit);

}  // namespace quintara
