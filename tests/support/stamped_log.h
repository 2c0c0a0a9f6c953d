// Reading back lines written by ENGINE_CHECK_OR_RETURN, whose text ends with a "(file:line)" stamp.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"

namespace engine::testing {

// Error lines that say exactly `text`, stamped or not.
inline int StampedCount(const LogCapture& log, std::string_view text) {
  const auto lines = log.Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [text](const LogCapture::Line& line) {
    if (line.level != LogLevel::Error || !line.text.starts_with(text)) return false;
    const std::string_view rest = std::string_view(line.text).substr(text.size());
    return rest.empty() || (rest.starts_with(" (") && rest.ends_with(")"));
  }));
}

inline bool StampedContains(const LogCapture& log, std::string_view text) { return StampedCount(log, text) > 0; }

}  // namespace engine::testing
