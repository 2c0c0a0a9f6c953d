// Writing into labels without allocating: a label's text is replaced only when it differs, and
// numbers are formatted on the stack, so a frame that changes no text costs no memory.
#pragma once

#include <charconv>
#include <string_view>

#include "engine/core/check.h"
#include "engine/ui/text.h"

namespace quintara {

// Nothing for a label that has gone.
inline void SetLabelText(engine::Text* label, std::string_view text) {
  if (label != nullptr && label->text != text) label->text.assign(text);
}

// The number in decimal, after `prefix` ("+15").
inline void SetLabelNumber(engine::Text* label, long long value, std::string_view prefix = {}) {
  char buffer[40];
  ENGINE_ASSERT(prefix.size() <= 16, "a number's prefix is a short mark");
  prefix.copy(buffer, prefix.size());
  const std::to_chars_result written = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, value);
  SetLabelText(label, std::string_view(buffer, static_cast<size_t>(written.ptr - buffer)));
}

}  // namespace quintara
