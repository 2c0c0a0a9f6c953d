// The date and time of day, as the device tells it: UTC now and the local zone's offset. Injectable,
// so tests and simulated runs move it by hand instead of waiting for it.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/time.h"

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Microseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t UtcMicroseconds() = 0;
  // Seconds the local zone is ahead of UTC at that instant (daylight saving included).
  virtual int64_t LocalOffsetSeconds(int64_t utcSeconds) = 0;
};

// The system's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  int64_t UtcMicroseconds() override;
  int64_t LocalOffsetSeconds(int64_t utcSeconds) override;
};

// A clock that moves only when told to, in a zone of a fixed offset.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(int64_t utcMicroseconds = 0, int64_t offsetSeconds = 0)
      : now_(utcMicroseconds), offset_(offsetSeconds) {}
  int64_t UtcMicroseconds() override { return now_; }
  int64_t LocalOffsetSeconds(int64_t /*utcSeconds*/) override { return offset_; }
  void Advance(double seconds) { now_ += static_cast<int64_t>(seconds * 1.0e6); }
  void SetOffset(int64_t seconds) { offset_ = seconds; }

 private:
  int64_t now_;
  int64_t offset_;
};

// A clock that starts where another one reads and then moves with a world's real time, so a
// simulated run sees as many seconds pass on it as it plays, however fast it plays them. The zone
// is the other clock's.
class SimulatedWallClock final : public WallClock {
 public:
  explicit SimulatedWallClock(WallClock& from) : from_(from), startMicroseconds_(from.UtcMicroseconds()) {}
  // Until told which world's time to follow it stands still.
  void Follow(const Time& time) { time_ = &time; }
  // Moves it on by that much more than the real time played (a run catching up with the date
  // after standing still).
  void Jump(int64_t microseconds) { startMicroseconds_ += microseconds; }
  int64_t UtcMicroseconds() override {
    return startMicroseconds_ + (time_ != nullptr ? std::llround(time_->unscaledTime * 1.0e6) : 0);
  }
  int64_t LocalOffsetSeconds(int64_t utcSeconds) override { return from_.LocalOffsetSeconds(utcSeconds); }

 private:
  WallClock& from_;
  int64_t startMicroseconds_;
  const Time* time_ = nullptr;
};

}  // namespace engine
