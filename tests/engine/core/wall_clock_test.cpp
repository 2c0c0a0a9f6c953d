// The simulated wall clock of headless runs: it moves with the frames' real time, not the game's.
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

TEST(SimulatedWallClock, MovesWithTheRealTimeOfTheFramesPlayedFromWhereItsOriginRead) {
  ManualWallClock origin{1'000'000, 3600};
  SimulatedWallClock clock(origin);
  World world({.fixedStep = 0.25f, .wallClock = &clock});
  world.Step();
  EXPECT_EQ(clock.UtcMicroseconds(), 1'000'000) << "still until it follows a world";
  clock.Follow(world.GetTime());
  world.GetTime().timeScale = 3.0f;
  for (int i = 0; i < 3; ++i) world.Step();
  origin.Advance(100.0);  // the origin's later moves are not its
  EXPECT_EQ(world.GetWallClock().UtcMicroseconds(), 2'000'000);
  EXPECT_EQ(clock.LocalOffsetSeconds(0), 3600);
}

}  // namespace
}  // namespace engine
