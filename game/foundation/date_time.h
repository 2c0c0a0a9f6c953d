// A date and time as stored data keeps it: 100-nanosecond ticks since 0001-01-01 00:00:00 and
// whether they count UTC, local time or neither, with the packed 64-bit form the store holds.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/world.h"
#include "game/foundation/time_span.h"

namespace quintara {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr int64_t TICKS_PER_SECOND = TimeSpan::TICKS_PER_SECOND;
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;       // 9999-12-31 23:59:59.9999999

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // From the world's wall clock.
  static DateTime UtcNow(engine::World& world);
  static DateTime Now(engine::World& world);  // local time

  // An unspecified time counts as local for ToUniversal and as UTC for ToLocal, so neither ever
  // moves a time that is already of the asked kind.
  DateTime ToUniversal(engine::World& world) const;
  DateTime ToLocal(engine::World& world) const;
  // Clamped to the representable range; the kind is kept.
  DateTime AddSeconds(double seconds) const;
  // The span from `earlier` to this, both taken as UTC first, so a change of zone or of daylight
  // saving between them moves nothing.
  TimeSpan Since(const DateTime& earlier, engine::World& world) const;
  double SecondsSince(const DateTime& earlier, engine::World& world) const;

  // The packed form: the low 62 bits carry the ticks, the top two the kind (01 UTC, 10 local). A
  // local time is packed by its UTC ticks, 2^62 added when that instant lies before the first day
  // (a local time just after it in a zone ahead of UTC), and unpacked back into local time.
  int64_t ToBinary(engine::World& world) const;
  // Nothing for ticks outside 0001-01-01 .. 9999-12-31 (for a local time: a UTC instant more than
  // a day outside them).
  static std::optional<DateTime> FromBinary(int64_t packed, engine::World& world);
  // For an instant kept on UTC: the packed form of a local time, taken from this time's UTC ticks
  // (a local one is taken as UTC first), so it never goes through the local wall time.
  int64_t ToBinaryAsLocal(engine::World& world) const;
  // The instant a packed time names, as UTC: a local one by the UTC ticks it carries, never through
  // the local wall time, which repeats an hour when daylight saving ends. Nothing as FromBinary.
  static std::optional<DateTime> InstantFromBinary(int64_t packed, engine::World& world);

 private:
  // The UTC ticks of a local time, not clamped into the range.
  int64_t UtcTicksOfLocal(engine::World& world) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace quintara
