// Outside JSON: the nesting measured over the raw text first, then a parse that reports instead of
// throwing.
#include "game/foundation/outside_json.h"

#include <exception>

namespace quintara {
namespace {

// Brackets inside strings are text; elsewhere each one opens or closes a level. Exact for valid
// JSON, and whatever it says of invalid text, the parse refuses that anyway.
bool NestsWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, int maxDepth) {
  if (!NestsWithin(text, maxDepth)) return std::nullopt;
  try {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {  // out of memory: the text is refused like any other
    return std::nullopt;
  }
}

}  // namespace quintara
