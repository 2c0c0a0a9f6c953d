// The three JSON texts the publisher's SDK receives for the records: compact (no whitespace),
// members in a fixed order, null for an empty text reference, and every character outside
// printable ASCII escaped as \u with four lowercase hex digits (one escape per UTF-16 unit).
#pragma once

#include <string>
#include <string_view>

#include "game/services/share_params.h"
#include "game/services/zqs_extra_game_data.h"
#include "game/services/zqs_pay_params.h"

namespace quintara {

std::string encodeGameData(const ZQSExtraGameData& data);
std::string encodePayParams(const ZQSPayParams& data);
std::string encodeShareParams(const ShareParams& shareParams);

// A JSON string literal of UTF-8 `text` by those escape rules (malformed bytes go out as \ufffd).
void AppendSdkJsonString(std::string& out, std::string_view text);

}  // namespace quintara
