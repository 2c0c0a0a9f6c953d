// Every template can be played: the bot reaches a high score without a fall, and stops tapping
// when told, so the run ends in a fall and the scene restarts.
#include "game/core/autoplay_bot.h"

#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

TEST_F(MainScene, BotReachesScore300AtTheFastestModeWithoutAFall) {
  AdManager::GetInstance(world).videoSupply = VideoSupply::Available;  // unlocks the endless mode
  AutoplayBot bot(AutoplayDesc{.mode = GameMode::Difficulty});
  world.GetInput().AddSource(&bot);
  EXPECT_TRUE(
      StepUntil([&] { return ScoreManager::Instance(world)->Score() >= 300 || bot.Falls() > 0; }, 60 * 60 * 20));
  world.GetInput().RemoveSource(&bot);
  EXPECT_EQ(bot.Falls(), 0);
  EXPECT_EQ(Ball().speed, 13.0f);
  EXPECT_GE(ScoreManager::Instance(world)->Score(), 300);
  EXPECT_GT(world.GetTime().timeScale, 2.0f);
}

TEST_F(MainScene, BotThatStopsTappingFallsAndTheSceneRestarts) {
  AutoplayBot bot(AutoplayDesc{.mode = GameMode::Normal, .stopTappingAtScore = 3});
  world.GetInput().AddSource(&bot);
  const int loads = world.SceneLoadCount();
  EXPECT_TRUE(StepUntil([&] { return bot.Falls() == 2 && bot.RunsStarted() == 3; }, 60 * 120));
  world.GetInput().RemoveSource(&bot);
  EXPECT_EQ(world.SceneLoadCount(), loads + 2);
  EXPECT_EQ(world.GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace quintara
