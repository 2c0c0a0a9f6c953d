// Millisecond times and the countdown text.
#include "game/gifts/time_tool.h"

#include <fmt/format.h>

namespace quintara {
namespace {

// Converts date-times to UTC milliseconds and formats the gap between now and an end time given on
// that same scale.
constexpr int64_t TICKS_PER_MILLISECOND = TimeSpan::TICKS_PER_SECOND / 1000;

}  // namespace

int64_t TimeTool::ToJavascriptTicks(const DateTime& value, engine::World& world) {
  return (value.ToUniversal(world).ticks - UnixEpochTicks) / TICKS_PER_MILLISECOND;
}

std::string TimeTool::GetRemainTimeString(int64_t endDate, engine::World& world) {
  const int64_t now = ToJavascriptTicks(DateTime::UtcNow(world), world);
  if (now >= endDate) return "00:00";
  const int64_t r = endDate - now;
  // 3,725,000 ms left is 62 minutes and 5 seconds, shown as "02:05".
  return fmt::format("{:02}:{:02}", r / 60'000 % 60, r / 1000 % 60);
}

}  // namespace quintara
