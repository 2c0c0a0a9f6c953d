// SVG markup rewrites: a small start-tag reader and the two rewrites built on it.
//
// [SECTION] start tags
// [SECTION] rewrites
#include "platform/sdl/svg_markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace platform {
namespace {

// [SECTION] start tags

struct Attribute {
  // A view into the markup the tag was read from, or a literal for an added attribute, so it goes
  // stale once that markup changes or dies.
  std::string_view name;
  // The raw text between the quotes. Entities such as &amp; are not decoded, so writing the value
  // back keeps it correct. It is an owned copy because a rewrite may replace it.
  std::string value;
  // The quote found in the markup. Text() reuses it, so a value holding the other kind of quote
  // stays well-formed.
  char quote = '"';
};

// One start tag, `<name attr="value" ...>` or self-closing, at [begin, end) of the markup.
struct StartTag {
  size_t begin = 0;
  // One past the closing '>', so markup.substr(end) is what follows the tag.
  size_t end = 0;
  std::string_view name;
  std::vector<Attribute> attributes;
  bool selfClosing = false;

  // The pointer is into the vector: adding or removing attributes invalidates it.
  const Attribute* Find(std::string_view attribute) const {
    for (const Attribute& a : attributes) {
      if (a.name == attribute) return &a;
    }
    return nullptr;
  }
  void Remove(std::string_view attribute) {
    std::erase_if(attributes, [attribute](const Attribute& a) { return a.name == attribute; });
  }
  // Attributes come out in order with one space between them, so line breaks inside the original
  // tag are lost.
  std::string Text() const {
    std::string text(1, '<');
    text.append(name);
    for (const Attribute& a : attributes) text += fmt::format(" {}={}{}{}", a.name, a.quote, a.value, a.quote);
    text += selfClosing ? "/>" : ">";
    return text;
  }
};

// The cast matters: std::isspace is undefined for negative values, which UTF-8 bytes are where
// char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Reads the start tag whose '<' is at `at`; nullopt when it is not a well-formed one.
std::optional<StartTag> ReadStartTag(std::string_view markup, size_t at) {
  StartTag tag;
  tag.begin = at;
  size_t i = at + 1;
  const size_t nameStart = i;
  while (i < markup.size() && !IsSpace(markup[i]) && markup[i] != '>' && markup[i] != '/') ++i;
  tag.name = markup.substr(nameStart, i - nameStart);
  // An end tag such as "</svg>" stops here, since '/' ends the name before it has a character.
  if (tag.name.empty()) return std::nullopt;
  while (i < markup.size()) {
    while (i < markup.size() && IsSpace(markup[i])) ++i;
    if (i >= markup.size()) return std::nullopt;
    if (markup[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    // substr clamps at the end of the markup, so a last lone '/' merely fails to match.
    if (markup.substr(i, 2) == "/>") {
      tag.selfClosing = true;
      tag.end = i + 2;
      return tag;
    }
    const size_t attributeStart = i;
    while (i < markup.size() && markup[i] != '=' && !IsSpace(markup[i]) && markup[i] != '>') ++i;
    const std::string_view name = markup.substr(attributeStart, i - attributeStart);
    while (i < markup.size() && IsSpace(markup[i])) ++i;
    // An attribute must have a value: a bare name followed by '>' or another name makes the whole
    // tag malformed.
    if (name.empty() || i >= markup.size() || markup[i] != '=') return std::nullopt;
    ++i;
    while (i < markup.size() && IsSpace(markup[i])) ++i;
    if (i >= markup.size() || (markup[i] != '"' && markup[i] != '\'')) return std::nullopt;
    const char quote = markup[i];
    // Only the same quote closes the value, so a '>' or the other quote inside it does not end the
    // tag.
    const size_t close = markup.find(quote, i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    tag.attributes.push_back({.name = name, .value = std::string(markup.substr(i + 1, close - i - 1)), .quote = quote});
    i = close + 1;
  }
  return std::nullopt;
}

// The next start tag named `name` at or after `from` (comments are not skipped: hand-written
// pictures rarely name elements inside them).
std::optional<StartTag> FindStartTag(std::string_view markup, std::string_view name, size_t from) {
  std::string opening(1, '<');
  opening.append(name);
  for (size_t at = markup.find(opening, from); at != std::string_view::npos; at = markup.find(opening, at + 1)) {
    const size_t after = at + opening.size();
    // The character after the name must end it; otherwise a search for "svg" would also match
    // "<svgFoo".
    if (after < markup.size() && (IsSpace(markup[after]) || markup[after] == '>' || markup[after] == '/')) {
      // A malformed match ends the search with nullopt; later tags of that name are not tried.
      return ReadStartTag(markup, at);
    }
  }
  return std::nullopt;
}

// A number with nothing after it but an optional "px".
std::optional<float> PlainNumber(std::string_view text, bool pixelsAllowed) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (pixelsAllowed && text.ends_with("px")) text.remove_suffix(2);
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // All the text must be consumed: "10em" stops at "em" and "50%" at the percent sign, so both are
  // refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// [SECTION] rewrites

std::string StretchedSvg(std::string_view markup, glm::ivec2 size) {
  std::optional<StartTag> root = FindStartTag(markup, "svg", 0);
  if (!root) return {};
  if (root->Find("viewBox") == nullptr) {
    const Attribute* width = root->Find("width");
    const Attribute* height = root->Find("height");
    const std::optional<float> w = width != nullptr ? PlainNumber(width->value, true) : std::nullopt;
    const std::optional<float> h = height != nullptr ? PlainNumber(height->value, true) : std::nullopt;
    if (!w || !h || *w <= 0.0f || *h <= 0.0f) return {};
    // Must come before width and height are removed below. With width="24px" and height="12" the
    // box starts at 0, 0 and is 24 by 12. The push may move the vector, so only the copied numbers
    // are used from here.
    root->attributes.push_back({.name = "viewBox", .value = fmt::format("0 0 {} {}", *w, *h)});
  }
  // Old values go first, because XML forbids an attribute appearing twice in one tag.
  root->Remove("width");
  root->Remove("height");
  root->Remove("preserveAspectRatio");
  root->attributes.push_back({.name = "width", .value = std::to_string(size.x)});
  root->attributes.push_back({.name = "height", .value = std::to_string(size.y)});
  // "none" scales each axis on its own; the SVG default would keep the proportions and leave
  // margins.
  root->attributes.push_back({.name = "preserveAspectRatio", .value = "none"});
  std::string text(markup.substr(0, root->begin));
  text += root->Text();
  text += markup.substr(root->end);
  return text;
}

std::string WithGradientPercentages(std::string_view markup) {
  struct Kind {
    std::string_view element;
    std::array<std::string_view, 5> coordinates;
  };
  constexpr std::array<Kind, 2> KINDS{
      {{"linearGradient", {"x1", "y1", "x2", "y2", ""}}, {"radialGradient", {"cx", "cy", "r", "fx", "fy"}}}};
  std::string text(markup);
  for (const Kind& kind : KINDS) {
    for (std::optional<StartTag> tag = FindStartTag(text, kind.element, 0); tag;
         tag = FindStartTag(text, kind.element, tag->end)) {
      const Attribute* units = tag->Find("gradientUnits");
      // In user space a bare number is a position in the picture's own coordinates, so a
      // percentage would move it. With no gradientUnits, SVG uses the bounding box, and the tag is
      // rewritten.
      if (units != nullptr && units->value == "userSpaceOnUse") continue;
      bool changed = false;
      for (Attribute& a : tag->attributes) {
        if (std::find(kind.coordinates.begin(), kind.coordinates.end(), a.name) == kind.coordinates.end()) continue;
        // Values already in percent or with a unit are not plain numbers and stay, so a second
        // pass changes nothing.
        const std::optional<float> fraction = PlainNumber(a.value, false);
        if (!fraction) continue;
        a.value = fmt::format("{}%", *fraction * 100.0f);
        changed = true;
      }
      // An untouched tag keeps its original spacing.
      if (!changed) continue;
      // Built before the replace, since the attribute names are views into `text`.
      const std::string rewritten = tag->Text();
      text.replace(tag->begin, tag->end - tag->begin, rewritten);
      // The length may have changed: "1" turned into "100%" adds three characters. The next search
      // starts from this end, and nothing else of the stale tag is read.
      tag->end = tag->begin + rewritten.size();
    }
  }
  return text;
}

}  // namespace platform
