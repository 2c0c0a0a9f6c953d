// Parsing of outside JSON with a depth limit that holds while the text is read.
#include "game/foundation/outside_json.h"

#include <fmt/format.h>

namespace quintara {

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, int maxDepth, std::string* why) {
  bool tooDeep = false;
  // The parser walks nesting without recursion; a container past the limit is dropped at once, so
  // nothing below it is built, and the whole text is refused afterwards.
  const auto limitDepth = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& /*parsed*/) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    if (!opens || depth < maxDepth) return true;
    tooDeep = true;
    return false;
  };
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false,
                                                /*ignore_comments=*/false);
  if (tooDeep) {
    if (why != nullptr) *why = fmt::format("it nests deeper than {} levels", maxDepth);
    return std::nullopt;
  }
  if (parsed.is_discarded()) {
    if (why != nullptr) *why = "it is not one well-formed JSON value";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace quintara
