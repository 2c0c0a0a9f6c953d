// The date a recorded run sees, and its replay sees again: the setup's date in the setup's zone,
// moving with the run's real time and by the jumps the recording kept.
#pragma once

#include <cstdint>

#include "engine/core/wall_clock.h"
#include "game/replay/replay_format.h"

namespace quintara {

class ReplayDate {
 public:
  explicit ReplayDate(const ReplaySetup& setup) : origin_(setup.startUtcMicroseconds, setup.utcOffsetSeconds) {}
  ReplayDate(const ReplayDate&) = delete;
  ReplayDate& operator=(const ReplayDate&) = delete;

  engine::WallClock* Clock() { return &date_; }
  void Follow(const engine::Time& time) { date_.Follow(time); }
  void Jump(std::int64_t microseconds) { date_.Jump(microseconds); }

 private:
  engine::ManualWallClock origin_;
  engine::SimulatedWallClock date_{origin_};
};

}  // namespace quintara
