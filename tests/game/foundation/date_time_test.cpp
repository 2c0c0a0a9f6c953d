// Date-times: the packed form at its edges and spans that a change of zone does not move.
#include "game/foundation/date_time.h"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace quintara
