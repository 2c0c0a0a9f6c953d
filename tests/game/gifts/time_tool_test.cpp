// Millisecond times of the gift queue and the countdown text, by table.
#include "game/gifts/time_tool.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

// A millisecond is 10,000 ticks, so 19,999 ticks are 1.9999 ms and give 1; before 1970 the same
// distance gives -1, where rounding down would give -2. In the last row 02:00 local time, two
// hours ahead, is the epoch itself.
TEST(TimeTool, MillisecondsSince1970TruncateTowardZeroAndALocalTimeCountsByItsInstant) {
  engine::ManualWallClock clock{0, 2 * 3600};
  engine::World world({.wallClock = &clock});
  constexpr int64_t EPOCH = TimeTool::UnixEpochTicks;
  static_assert(EPOCH == 621355968000000000);
  struct Case {
    DateTime value;
    int64_t milliseconds;
  } cases[] = {
      {{EPOCH, DateTimeKind::Utc}, 0},
      {{EPOCH + 19'999, DateTimeKind::Utc}, 1},
      {{EPOCH - 19'999, DateTimeKind::Utc}, -1},
      {{EPOCH + 2 * 3600 * DateTime::TICKS_PER_SECOND, DateTimeKind::Local}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeTool::ToJavascriptTicks(c.value, world), c.milliseconds) << c.value.ticks;
}

TEST(TimeTool, TheCountdownShowsMinutesAndSecondsOnlyAndZeroOnceUnderASecond) {
  engine::ManualWallClock clock{1'000'000'000'000, 0};
  engine::World world({.wallClock = &clock});
  // The clock's 10^12 microseconds, in milliseconds.
  const int64_t now = 1'000'000'000;
  struct Case {
    int64_t left;  // milliseconds
    const char* text;
  } cases[] = {{-5'000, "00:00"},    {0, "00:00"},           {999, "00:00"},       {1'000, "00:01"},
               {59'999, "00:59"},    {60'000, "01:00"},      {1'799'000, "29:59"}, {3'600'000, "00:00"},
               {3'661'500, "01:01"}, {100 * 60'000, "40:00"}};
  // Whole hours are dropped: 3,661,500 ms is 1 h 1 min 1.5 s and reads 01:01, and 100 minutes read
  // 40:00.
  for (const Case& c : cases) EXPECT_EQ(TimeTool::GetRemainTimeString(now + c.left, world), c.text) << c.left;
}

}  // namespace
}  // namespace quintara
