// JSON that comes from outside the game (the SDK's messages, a downloaded catalogue): parsed without
// exceptions, and refused when it nests deeper than its reader expects. The depth is refused while
// parsing, because a parsed tree that nests very deep is copied and written recursively later and
// would overflow the stack there.
//
//   std::string why;
//   std::optional<nlohmann::json> message = ParseOutsideJson(text, 8, &why);
//   if (!message) engine::log::Error("bad message: {}", why);
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace quintara {

// The tree of `text`, or nothing when it is not one JSON value (malformed, not UTF-8, a number a
// double cannot hold, trailing text) or when objects and arrays nest more than `maxDepth` deep (a
// bare value is depth 0, `{}` and `[]` depth 1, `[[1]]` depth 2). `why`, when given, says which.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, int maxDepth, std::string* why = nullptr);

}  // namespace quintara
