// A phone for the gift timers: a wall clock that moves with the frames (or jumps when told), a
// store on disk that outlives restarts, and the controller as "Main" holds it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/world_store.h"
#include "game/gifts/daily_reward_controller.h"
#include "tests/support/store_test_folder.h"

namespace quintara::test {

class GiftTimersTest : public ::testing::Test {
 protected:
  static constexpr double STEP = 1.0 / 60.0;
  // 2026-12-24 12:00:00 UTC.
  static constexpr int64_t START_MICROSECONDS = 1'798'113'600'000'000;
  static constexpr int64_t START_MILLISECONDS = START_MICROSECONDS / 1000;

  // The queue's log lines are many lines of JSON each.
  GiftTimersTest() { engine::log::SetQuiet(true); }
  ~GiftTimersTest() override { engine::log::SetQuiet(false); }
  void SetUp() override { Open(); }

  // What the scene would add: the keeper and whatever else a test needs beside it.
  virtual void Build(engine::World& w) {
    controller = &w.CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
  }
  // The app closed (its store saved) and opened again `seconds` later.
  void Restart(double seconds) {
    world.reset();
    clock.Advance(seconds);
    Open();
  }
  // Frames of 1/60 s, the wall clock moving with each before the frame runs.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(STEP);
      world->Step();
    }
  }
  void PlaySeconds(double seconds) { Play(static_cast<int>(std::lround(seconds / STEP))); }
  engine::KeyValueStore& Store() { return engine::Store(*world); }

  engine::store_test::StoreTestFolder folder;
  const std::string storePath = folder.Path("store.db");
  engine::ManualWallClock clock{START_MICROSECONDS, 3600};  // one hour ahead of UTC
  std::unique_ptr<engine::World> world;
  DailyRewardController* controller = nullptr;

 private:
  void Open() {
    world = std::make_unique<engine::World>(
        engine::WorldDesc{.fixedStep = static_cast<float>(STEP), .wallClock = &clock, .storePath = storePath});
    const engine::World::CreationScope scope(*world);
    Build(*world);
  }
};

}  // namespace quintara::test
