// Date-time conversions between UTC and the world's local zone, and the packed form.
#include "game/foundation/date_time.h"

#include <algorithm>
#include <cmath>

namespace quintara {
namespace {

constexpr int64_t TICKS_CEILING = int64_t{1} << 62;
constexpr int64_t TICKS_MASK = TICKS_CEILING - 1;
constexpr int64_t TICKS_PER_DAY = 24 * TimeSpan::TICKS_PER_HOUR;
constexpr uint64_t KIND_SHIFT = 62;

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MAX_TICKS); }

// The UTC ticks a packed local time carries (kinds 10 and 11: 11 is what a runtime writes for a
// local time in an hour that daylight saving repeats). The UTC instant of a local time lies within
// a day of the range.
std::optional<int64_t> UtcTicksOfPackedLocal(int64_t packed) {
  int64_t ticks = packed & TICKS_MASK;
  if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
  if (ticks > DateTime::MAX_TICKS + TICKS_PER_DAY || ticks < -TICKS_PER_DAY) return std::nullopt;
  return ticks;
}

int64_t OffsetTicksAtUtc(engine::World& world, int64_t utcTicks) {
  const int64_t utcSeconds = (utcTicks - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND;
  return world.GetWallClock().LocalOffsetSeconds(utcSeconds) * DateTime::TICKS_PER_SECOND;
}

}  // namespace

DateTime DateTime::UtcNow(engine::World& world) {
  const int64_t micros = world.GetWallClock().UtcMicroseconds();
  return {Clamp(UNIX_EPOCH_TICKS + micros * 10), DateTimeKind::Utc};
}

DateTime DateTime::Now(engine::World& world) { return UtcNow(world).ToLocal(world); }

int64_t DateTime::UtcTicksOfLocal(engine::World& world) const {
  // The offset that applies is the one at the UTC instant this local time names; the offset at
  // the local ticks read as UTC is a first guess that is off only across a zone change.
  const int64_t guess = ticks - OffsetTicksAtUtc(world, ticks);
  return ticks - OffsetTicksAtUtc(world, guess);
}

DateTime DateTime::ToUniversal(engine::World& world) const {
  if (kind == DateTimeKind::Utc) return *this;
  return {Clamp(UtcTicksOfLocal(world)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocal(engine::World& world) const {
  if (kind == DateTimeKind::Local) return *this;
  return {Clamp(ticks + OffsetTicksAtUtc(world, ticks)), DateTimeKind::Local};
}

DateTime DateTime::AddSeconds(double seconds) const {
  // The span is rounded on its own: a double holding today's tick count is 128 ticks coarse.
  const double span = seconds * static_cast<double>(TICKS_PER_SECOND);
  if (!(span > -static_cast<double>(MAX_TICKS))) return {0, kind};  // NaN included
  if (span >= static_cast<double>(MAX_TICKS)) return {MAX_TICKS, kind};
  return {Clamp(ticks + std::llround(span)), kind};
}

TimeSpan DateTime::Since(const DateTime& earlier, engine::World& world) const {
  return {ToUniversal(world).ticks - earlier.ToUniversal(world).ticks};
}

double DateTime::SecondsSince(const DateTime& earlier, engine::World& world) const {
  return Since(earlier, world).TotalSeconds();
}

int64_t DateTime::ToBinary(engine::World& world) const {
  // Masking a negative UTC count adds 2^62 to it.
  const int64_t packedTicks = kind == DateTimeKind::Local ? UtcTicksOfLocal(world) : ticks;
  const auto bits = static_cast<uint64_t>(kind) << KIND_SHIFT;
  return static_cast<int64_t>(bits | static_cast<uint64_t>(packedTicks & TICKS_MASK));
}

std::optional<DateTime> DateTime::FromBinary(int64_t packed, engine::World& world) {
  const int64_t ticks = packed & TICKS_MASK;
  switch (static_cast<uint64_t>(packed) >> KIND_SHIFT) {
    case 0:
      if (ticks > MAX_TICKS) return std::nullopt;
      return DateTime{ticks, DateTimeKind::Unspecified};
    case 1:
      if (ticks > MAX_TICKS) return std::nullopt;
      return DateTime{ticks, DateTimeKind::Utc};
    default: {
      const std::optional<int64_t> utc = UtcTicksOfPackedLocal(packed);
      if (!utc) return std::nullopt;
      return DateTime{*utc, DateTimeKind::Utc}.ToLocal(world);
    }
  }
}

int64_t DateTime::ToBinaryAsLocal(engine::World& world) const {
  const auto bits = static_cast<uint64_t>(DateTimeKind::Local) << KIND_SHIFT;
  return static_cast<int64_t>(bits | static_cast<uint64_t>(ToUniversal(world).ticks & TICKS_MASK));
}

std::optional<DateTime> DateTime::InstantFromBinary(int64_t packed, engine::World& world) {
  if ((static_cast<uint64_t>(packed) >> KIND_SHIFT) < 2) {
    const std::optional<DateTime> time = FromBinary(packed, world);
    if (!time) return std::nullopt;
    return time->ToUniversal(world);
  }
  const std::optional<int64_t> utc = UtcTicksOfPackedLocal(packed);
  if (!utc) return std::nullopt;
  return DateTime{Clamp(*utc), DateTimeKind::Utc};
}

}  // namespace quintara
