// A text member of the records that travel to and from the publisher's SDK. It may be an empty
// reference (std::nullopt), which the SDK's JSON receives as null, apart from the empty text.
#pragma once

#include <optional>
#include <string>

namespace quintara {

using SdkText = std::optional<std::string>;

}  // namespace quintara
