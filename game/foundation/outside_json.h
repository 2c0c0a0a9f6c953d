// JSON that comes from outside the game (SDK messages, downloaded catalogues): parsed without
// exceptions, and refused at parse time when nested deeper than the caller allows, because this
// nlohmann-json recurses when a value it parsed is later copied or written, and a very deep one
// overflows the stack there.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace quintara {

// The value, or nothing when the text is not one complete JSON value (comments, trailing text and
// invalid UTF-8 included) or nests arrays and objects more than `maxDepth` deep ("{}" is depth 1,
// a number 0). Logs nothing: the caller says what was refused, in its own words.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, int maxDepth);

}  // namespace quintara
