// The system's wall clock and its time zone.
#include "engine/core/wall_clock.h"

#include <chrono>
#include <ctime>

namespace engine {

// Reads the system clock in whole microseconds, and takes the zone's offset from converting the
// given instant to local time.
int64_t SystemWallClock::UtcMicroseconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

int64_t SystemWallClock::LocalOffsetSeconds(int64_t utcSeconds) {
  const auto t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  // An instant that cannot be converted counts as UTC.
  if (localtime_r(&t, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace engine
