// Every template can be played: the bot reaches a high score without a fall, and stops tapping
// when told, so the run ends in a fall and the scene restarts; it plays through the screens.
#include "game/autoplay/autoplay_bot.h"

#include "game/gifts/daily_reward_controller.h"
#include "game/ui/ui_manager.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

TEST_F(MainScene, BotReachesScore300AtTheFastestModeWithoutAFall) {
  Videos(platform::VideoSupply::Available);  // unlocks the endless mode
  AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Difficulty});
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
  AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Normal, .stopTappingAtScore = 3});
  world.GetInput().AddSource(&bot);
  const int loads = world.SceneLoadCount();
  EXPECT_TRUE(StepUntil([&] { return bot.Falls() == 2 && bot.RunsStarted() == 3; }, 60 * 120));
  world.GetInput().RemoveSource(&bot);
  EXPECT_EQ(world.SceneLoadCount(), loads + 2);
  EXPECT_EQ(world.GetTime().timeScale, 1.0f);
}

// The bot answers an offer the way it is told, through the panel's buttons, presses the continue
// prompt, and restarts from the game-over menu.
TEST_F(MainScene, BotAnswersContinueOffersAndRestartsThroughTheScreens) {
  struct Case {
    BotContinue way;
    int byGems;
    int byVideo;
  };
  Videos(platform::VideoSupply::Available);
  for (const Case& c : {Case{BotContinue::Best, 1, 1}, Case{BotContinue::Gems, 1, 0}, Case{BotContinue::Video, 0, 2},
                        Case{BotContinue::Decline, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.way));
    world.LoadSceneNow("Main");
    world.Step();
    GemManager& wallet = *GemManager::Instance(world);
    wallet.AddGems(100 - wallet.CollectedGems());  // pays the first continue, not the second
    AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Simple, .stopTappingAtScore = 0, .continueBy = c.way});
    world.GetInput().AddSource(&bot);
    EXPECT_TRUE(StepUntil([&] { return bot.RunsStarted() == 2; }, 60 * 120));
    world.GetInput().RemoveSource(&bot);
    EXPECT_EQ(bot.GameOvers(), 1);
    EXPECT_EQ(bot.ContinuesByGems(), c.byGems);
    EXPECT_EQ(bot.ContinuesByVideo(), c.byVideo);
    EXPECT_EQ(bot.Falls(), 1 + c.byGems + c.byVideo);
    EXPECT_TRUE(Ball().isRunning);
  }
}

TEST_F(MainScene, BotCountsTheRewardsCredited) {
  AutoplayBot bot(world, AutoplayDesc{});
  world.GetInput().AddSource(&bot);
  UIManager::Instance(world)->ShowRewardUI(3);
  UIManager::Instance(world)->ShowRewardUI(2);
  EXPECT_TRUE(StepUntil([&] { return Ball().isRunning; }, 60 * 20));  // once the panel has closed
  world.GetInput().RemoveSource(&bot);
  EXPECT_EQ(bot.DailyRewardsClaimed(), 1) << "due on a fresh install, claimed before the run";
  EXPECT_EQ(bot.RewardsCredited(), 3);
}

// On the start menu the bot claims what is due before it starts a run: the daily reward, then a
// ready gift; a gift still counting is left alone.
TEST_F(MainScene, BotClaimsTheDailyRewardAndReadyGiftsBeforeItsRun) {
  DailyRewardController& timed = *DailyRewardController::Instance(world);
  AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Simple});
  world.GetInput().AddSource(&bot);
  ASSERT_TRUE(StepUntil([&] { return Ball().isRunning; }, 60 * 20));
  EXPECT_EQ(bot.DailyRewardsClaimed(), 1);
  EXPECT_EQ(bot.GiftsClaimed(), 0) << "the first gift counts a minute";
  EXPECT_EQ(timed.giftsQueue.size(), 5u);

  world.LoadSceneNow("Main");  // back on the start menu with the first gift ready
  timed.currGift()->isEnd = true;
  const int gems = GemManager::Instance(world)->CollectedGems();
  ASSERT_TRUE(StepUntil([&] { return Ball().isRunning; }, 60 * 20));
  world.GetInput().RemoveSource(&bot);
  EXPECT_EQ(bot.GiftsClaimed(), 1);
  EXPECT_EQ(bot.DailyRewardsClaimed(), 1) << "the next one is due in half an hour";
  EXPECT_EQ(timed.giftsQueue.size(), 4u);
  EXPECT_EQ(GemManager::Instance(world)->CollectedGems(), gems + 5);
  EXPECT_EQ(bot.RewardsCredited(), 2);
}

}  // namespace
}  // namespace quintara
