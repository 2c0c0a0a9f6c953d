// Plain, capped and wrapped text, worked on code points.
#include "game/services/promotion_text.h"

#include <algorithm>
#include <vector>

namespace quintara {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t ELLIPSIS = 0x2026;

// One code point from `at`, which it moves past; a malformed or overlong sequence, a surrogate or
// a value beyond U+10FFFF is U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view s, size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return REPLACEMENT;
  }
  if (s.size() - at < static_cast<size_t>(extra)) return REPLACEMENT;
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) return REPLACEMENT;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return REPLACEMENT;
  at += static_cast<size_t>(extra);
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Never shown: controls, and the marks that reorder or hide text (a title could otherwise read
// backwards or hide what follows). The joiner U+200D stays, emoji sequences need it.
bool IsHidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200B || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// East Asian wide and fullwidth characters and emoji, as a label draws them: twice as wide.
int UnitsOf(char32_t c) {
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                    (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\n'; }

void TrimEnd(std::u32string& s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
}

std::u32string Plain(std::string_view text, bool oneLine) {
  std::u32string plain;
  for (size_t at = 0; at < text.size();) {
    char32_t c = NextCodePoint(text, at);
    if (c == '\t') c = ' ';
    if (c == 0x2028 || c == 0x2029) c = '\n';
    if (c == '\n' && oneLine) c = ' ';
    if (c != '\n' && IsHidden(c)) continue;
    plain += c;
  }
  TrimEnd(plain);
  const size_t start = std::min(plain.find_first_not_of(U" \n"), plain.size());
  return plain.substr(start);
}

int Width(const std::u32string& line) {
  int units = 0;
  for (char32_t c : line) units += UnitsOf(c);
  return units;
}

// Greedy: a line breaks at its last space when the next character would not fit, or where it is
// full when it has no space (CJK text has none).
std::vector<std::u32string> Wrap(const std::u32string& text, int lineUnits) {
  std::vector<std::u32string> lines(1);
  int width = 0;
  for (char32_t c : text) {
    if (c == '\n') {
      TrimEnd(lines.back());
      lines.emplace_back();
      width = 0;
      continue;
    }
    const int units = UnitsOf(c);
    // At most twice: the word carried over may itself leave no room.
    while (width + units > lineUnits && !lines.back().empty()) {
      std::u32string& full = lines.back();
      const size_t space = c == ' ' ? std::u32string::npos : full.rfind(U' ');
      std::u32string carried = space == std::u32string::npos ? std::u32string() : full.substr(space + 1);
      if (space != std::u32string::npos) full.resize(space);
      TrimEnd(full);
      lines.push_back(std::move(carried));
      width = Width(lines.back());
    }
    if (c == ' ' && lines.back().empty()) continue;  // no line starts with a space
    lines.back() += c;
    width += units;
  }
  TrimEnd(lines.back());
  return lines;
}

// The last line ends in an ellipsis that still fits.
void EndWithEllipsis(std::u32string& line, int lineUnits) {
  while (!line.empty() && Width(line) + UnitsOf(ELLIPSIS) > lineUnits) line.pop_back();
  TrimEnd(line);
  line += ELLIPSIS;
}

}  // namespace

std::string FitPromotionText(std::string_view text, const TextFit& fit) {
  const int maxLines = std::max(1, fit.maxLines);
  const int lineUnits = std::max(2, fit.lineUnits);
  std::u32string plain = Plain(text, maxLines == 1);
  bool cut = false;
  if (fit.maxCharacters > 0 && plain.size() > fit.maxCharacters) {
    plain.resize(fit.maxCharacters - 1);
    cut = true;
  }
  std::vector<std::u32string> lines = Wrap(plain, lineUnits);
  if (static_cast<int>(lines.size()) > maxLines) {
    lines.resize(static_cast<size_t>(maxLines));
    cut = true;
  }
  if (cut) EndWithEllipsis(lines.back(), lineUnits);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    for (char32_t c : lines[i]) AppendUtf8(out, c);
  }
  return out;
}

}  // namespace quintara
