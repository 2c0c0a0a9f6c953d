// Date-times: the packed form at its edges and spans that a change of zone does not move.
#include "game/foundation/date_time.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace quintara {
namespace {

TEST(DateTime, PackedFormKeepsTicksAndKindAndRefusesTicksBeyondTheYear9999) {
  engine::ManualWallClock clock{0, 2 * 3600};
  engine::World world({.wallClock = &clock});
  const DateTime epoch = DateTime::UtcNow(world);
  EXPECT_EQ(epoch, (DateTime{DateTime::UNIX_EPOCH_TICKS, DateTimeKind::Utc}));
  EXPECT_EQ(epoch.ToBinary(world), DateTime::UNIX_EPOCH_TICKS | (int64_t{1} << 62));
  for (const DateTime& t : {DateTime{0, DateTimeKind::Utc}, DateTime{DateTime::MAX_TICKS, DateTimeKind::Unspecified},
                            DateTime::Now(world)}) {
    EXPECT_EQ(DateTime::FromBinary(t.ToBinary(world), world), t);
  }
  EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1, world).has_value());
  EXPECT_EQ((DateTime{5, DateTimeKind::Utc}.AddSeconds(-1.0).ticks), 0) << "clamped at the first day";
  EXPECT_EQ(epoch.AddSeconds(1800.0000001).ticks - epoch.ticks, 1800 * DateTime::TICKS_PER_SECOND + 1)
      << "to the tick, however far from the first day";
}

// The stored text of a local time is the signed decimal of: top bit set, UTC ticks below; an
// instant before the first day has 2^62 added first.
TEST(DateTime, ALocalTimeIsPackedByItsUtcTicksEvenAtTheEdgesOfTheRange) {
  constexpr int64_t HOUR = 3600 * DateTime::TICKS_PER_SECOND;
  constexpr int64_t LOCAL_MARK = std::numeric_limits<int64_t>::min();  // the top bit alone
  struct Case {
    int64_t offsetSeconds;
    int64_t localTicks;
    int64_t packed;
  } cases[] = {
      {2 * 3600, DateTime::UNIX_EPOCH_TICKS, LOCAL_MARK | (DateTime::UNIX_EPOCH_TICKS - 2 * HOUR)},
      {-5 * 3600, DateTime::UNIX_EPOCH_TICKS, LOCAL_MARK | (DateTime::UNIX_EPOCH_TICKS + 5 * HOUR)},
      // 0001-01-01 00:30 two hours ahead of UTC is 1.5 hours before the first day.
      {2 * 3600, HOUR / 2, LOCAL_MARK | ((int64_t{1} << 62) - 3 * HOUR / 2)},
      // The last tick eight hours behind UTC is an instant past the last day.
      {-8 * 3600, DateTime::MAX_TICKS, LOCAL_MARK | (DateTime::MAX_TICKS + 8 * HOUR)},
  };
  for (const Case& c : cases) {
    engine::ManualWallClock clock{0, c.offsetSeconds};
    engine::World world({.wallClock = &clock});
    const DateTime local{c.localTicks, DateTimeKind::Local};
    EXPECT_EQ(local.ToBinary(world), c.packed) << c.localTicks;
    EXPECT_EQ(std::to_string(local.ToBinary(world)).front(), '-');
    EXPECT_EQ(DateTime::FromBinary(c.packed, world), local) << c.localTicks;
  }
  engine::World world;
  EXPECT_FALSE(DateTime::FromBinary(LOCAL_MARK | (DateTime::MAX_TICKS + 25 * HOUR), world).has_value());
}

TEST(DateTime, ASpanIsTheSameWhateverZoneTheClockMovesTo) {
  engine::ManualWallClock clock{1'798'113'600'000'000, 3600};
  engine::World world({.wallClock = &clock});
  // Due times are kept in UTC; the local clock of the moment is compared through UTC.
  const DateTime due = DateTime::UtcNow(world).AddSeconds(1800);
  clock.Advance(600);
  clock.SetOffset(-8 * 3600);  // a flight across zones, or daylight saving ending
  EXPECT_DOUBLE_EQ(due.SecondsSince(DateTime::Now(world), world), 1200.0);
  EXPECT_DOUBLE_EQ(due.SecondsSince(DateTime::UtcNow(world), world), due.SecondsSince(DateTime::Now(world), world));
  // 1200 s as a clock face shows it; days are dropped and a span behind takes the minus sign.
  const TimeSpan left = due.Since(DateTime::Now(world), world);
  EXPECT_EQ(left.ticks, 1200 * DateTime::TICKS_PER_SECOND);
  EXPECT_EQ((std::array{left.Hours(), left.Minutes(), left.Seconds()}), (std::array{0, 20, 0}));
  const TimeSpan span = TimeSpan::FromSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5.9);
  EXPECT_EQ((std::array{span.Hours(), span.Minutes(), span.Seconds()}), (std::array{3, 4, 5}));
  const TimeSpan behind = DateTime::Now(world).Since(due, world);
  EXPECT_EQ((std::array{behind.Hours(), behind.Minutes(), behind.Seconds()}), (std::array{0, -20, 0}));
}

}  // namespace
}  // namespace quintara
