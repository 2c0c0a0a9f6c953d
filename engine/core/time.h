// Game time (scaled) and real time, the global time scale, and the clocks that drive them.
#pragma once

#include <chrono>
#include <cstdint>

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
  uint64_t frameCount = 0;
  float fixedStep = 0.0f;  // > 0: every real step is this long (headless, tests); 0: from the clock
  // Frames a second the game asks for; a window without vsync is paced to it, <= 0 runs unpaced.
  int targetFrameRate = 60;

  // Advances by one real step; negative scales are treated as 0.
  void Advance(float realStep) {
    if (realStep < 0.0f) realStep = 0.0f;
    if (realStep > MAX_STEP) realStep = MAX_STEP;
    if (timeScale < 0.0f) timeScale = 0.0f;
    unscaledDeltaTime = realStep;
    deltaTime = realStep * timeScale;
    unscaledTime += realStep;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace engine
