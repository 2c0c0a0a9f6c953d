// Date-time conversions between UTC and the world's local zone, and the packed form.
#include "game/foundation/date_time.h"

#include <algorithm>
#include <cmath>

namespace quintara {
namespace {

constexpr int64_t TICKS_MASK = (int64_t{1} << 62) - 1;
constexpr uint64_t KIND_SHIFT = 62;

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MAX_TICKS); }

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

DateTime DateTime::ToUniversal(engine::World& world) const {
  if (kind == DateTimeKind::Utc) return *this;
  // The offset that applies is the one at the UTC instant this local time names; the offset at
  // the local ticks read as UTC is a first guess that is off only across a zone change.
  const int64_t guess = ticks - OffsetTicksAtUtc(world, ticks);
  return {Clamp(ticks - OffsetTicksAtUtc(world, guess)), DateTimeKind::Utc};
}

DateTime DateTime::ToLocal(engine::World& world) const {
  if (kind == DateTimeKind::Local) return *this;
  return {Clamp(ticks + OffsetTicksAtUtc(world, ticks)), DateTimeKind::Local};
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double moved = static_cast<double>(ticks) + seconds * static_cast<double>(TICKS_PER_SECOND);
  if (!(moved > 0.0)) return {0, kind};
  if (moved >= static_cast<double>(MAX_TICKS)) return {MAX_TICKS, kind};
  return {static_cast<int64_t>(std::llround(moved)), kind};
}

double DateTime::SecondsSince(const DateTime& earlier, engine::World& world) const {
  const int64_t span = ToUniversal(world).ticks - earlier.ToUniversal(world).ticks;
  return static_cast<double>(span) / static_cast<double>(TICKS_PER_SECOND);
}

int64_t DateTime::ToBinary(engine::World& world) const {
  const int64_t packedTicks = kind == DateTimeKind::Local ? ToUniversal(world).ticks : ticks;
  const auto bits = static_cast<uint64_t>(kind) << KIND_SHIFT;
  return static_cast<int64_t>(bits | static_cast<uint64_t>(packedTicks & TICKS_MASK));
}

std::optional<DateTime> DateTime::FromBinary(int64_t packed, engine::World& world) {
  const int64_t ticks = packed & TICKS_MASK;
  if (ticks > MAX_TICKS) return std::nullopt;
  // 11 is what a runtime writes for a local time in an hour that daylight saving repeats: local.
  switch (static_cast<uint64_t>(packed) >> KIND_SHIFT) {
    case 0:
      return DateTime{ticks, DateTimeKind::Unspecified};
    case 1:
      return DateTime{ticks, DateTimeKind::Utc};
    default:
      return DateTime{ticks, DateTimeKind::Utc}.ToLocal(world);
  }
}

}  // namespace quintara
