// A length of time in 100-nanosecond ticks, read whole or by the parts a clock face shows.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>

namespace quintara {

struct TimeSpan {
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
  static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;

  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds) {
    return {static_cast<int64_t>(std::llround(seconds * static_cast<double>(TICKS_PER_SECOND)))};
  }
  double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(TICKS_PER_SECOND); }
  // The parts of the span as a clock shows them, whole days dropped (Hours is 0 to 23); each part
  // takes the span's sign.
  int Hours() const { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
  int Minutes() const { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
  int Seconds() const { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }

  friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace quintara
