// Game time (scaled) and real time, the global time scale, and the clocks that drive them.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/check.h"

namespace engine {

// Source of real seconds; injectable so tests and simulated runs are deterministic.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

struct Time {
  static constexpr float MAX_STEP = 1.0f / 3.0f;  // a long stall never becomes one huge step

  double time = 0.0;          // scaled seconds since start
  float deltaTime = 0.0f;     // scaled step of this frame
  double unscaledTime = 0.0;  // real seconds since start
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;  // global, >= 0
  // Screens up that stop game time (a video, a count-in): while any holds it, game time stands
  // still whatever the scale, and the scale (a speed-up of the run) is kept for when the last goes.
  int holds = 0;
  uint64_t frameCount = 0;
  float fixedStep = 0.0f;  // > 0: every real step is this long (headless, tests); 0: from the clock
  // Frames a second the game asks for; a window without vsync is paced to it, <= 0 runs unpaced.
  int targetFrameRate = 60;

  bool Held() const { return holds > 0; }
  void Hold() { ++holds; }
  // Each hold is released once, by whoever took it.
  void Release() {
    ENGINE_ASSERT(holds > 0, "game time released more often than held");
    if (holds > 0) --holds;
  }

  // Advances by one real step; negative scales are treated as 0.
  void Advance(float realStep) {
    if (realStep < 0.0f) realStep = 0.0f;
    if (realStep > MAX_STEP) realStep = MAX_STEP;
    if (timeScale < 0.0f) timeScale = 0.0f;
    unscaledDeltaTime = realStep;
    deltaTime = holds > 0 ? 0.0f : realStep * timeScale;
    unscaledTime += realStep;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
