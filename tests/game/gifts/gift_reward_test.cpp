// The gift button of the start menu: its label follows the countdown, a tap claims only a ready
// gift and pays it through the reward panel, the next gift counts at once, and once the series is
// complete the button says so and takes no taps.
#include "game/gifts/gift_reward.h"

#include <gtest/gtest.h>

#include "engine/store/world_store.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/texts/texts.h"
#include "tests/game/ui/main_screens_fixture.h"
#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

using testing::MainScreens;
namespace button = scene::button;

// "Main" on a store that already holds a gift queue, as a later start of the app finds it.
class GiftButton : public ::testing::Test {
 protected:
  // Seeds the store, then starts the app on it. The inner block ends the first world before
  // MainOnFile opens the same path, so the queue is saved and the two worlds never hold the file
  // together.
  void Open(const char* giftData) {
    {
      engine::World w({.storePath = path_});
      engine::Store(w).SetString(DailyRewardController::GIFT_DATA, giftData);
    }
    main_ = std::make_unique<testing::MainOnFile>(path_);
  }
  MainScreens& Screens() { return *main_; }
  // A reference to the live text, not a copy: a test that needs an earlier label must copy it
  // before playing frames.
  const std::string& Label() { return Screens().Find(button::GIFT)->GetComponent<GiftReward>()->timerText->text; }
  DailyRewardController& Gifts() { return *DailyRewardController::Instance(Screens().world); }
  // Taps wait for the reward panel, which covers the screen while it shows.
  void PressWhenFree(std::string_view name) {
    // ASSERT returns from this helper only: if the panel stays, no press is made and the calling
    // test goes on to its own checks.
    ASSERT_TRUE(Screens().StepUntil([&] { return !engine::Shown(Screens().UI().rewardUI); }));
    Screens().Press(name);
  }

 private:
  engine::store_test::StoreTestFolder folder_;
  // Declared after folder_, which its initializer uses, and before main_, which is destroyed
  // first, so the running world closes before the folder object goes.
  const std::string path_ = folder_.Path("store.db");
  std::unique_ptr<testing::MainOnFile> main_;
};

TEST_F(MainScreens, TheGiftButtonShowsTheCountdownAndPaysTheGiftOnlyOnceItIsReady) {
  const auto label = [&] { return Find(button::GIFT)->GetComponent<GiftReward>()->timerText->text; };
  EXPECT_EQ(label(), "00:00");
  // At 1/60 s a frame, 61 frames take about 1.017 s and leave 58.983 s of one minute, shown as 58:
  // the fraction is cut off, not rounded.
  Frames(61);
  EXPECT_EQ(label(), "00:58");
  Press(button::GIFT);
  EXPECT_EQ(DailyRewardController::Instance(world)->giftsQueue.size(), 5u) << "a counting gift is not claimed";
  EXPECT_FALSE(Shown(UI().rewardUI));

  ASSERT_TRUE(StepUntil([&] { return label() == Localized(world, TextId::GIFT_READY); }, 60 * 61));
  EXPECT_NEAR(world.GetTime().unscaledTime, 61.0, 1.1);
  const int before = Gems();
  Press(button::GIFT);
  EXPECT_TRUE(Shown(UI().rewardUI));
  EXPECT_EQ(SentEvents().back(), AdManager::GIFT_RECEIVE);
  Frames(1);
  EXPECT_EQ(label(), "05:59") << "the six-minute gift counts from the next frame on";
  // The gems need not arrive with the press, so the test waits for them; the 120 frames that
  // follow would show a second payment.
  ASSERT_TRUE(StepUntil([&] { return Gems() == before + 5; }));
  Frames(120);
  EXPECT_EQ(Gems(), before + 5);
  EXPECT_EQ(DailyRewardController::Instance(world)->giftsQueue.size(), 4u);
}

TEST_F(GiftButton, TheVideoGiftIsReadyTheFrameAfterTheOneBeforeItIsClaimedAndThenTheLastCountsFromHalfAnHour) {
  // The first gift is stored as already ended, so it can be claimed without waiting. The second
  // has neither duration nor isEnd, and must read as not ready until a frame has run.
  Open(R"([{"currType": 2, "duration": 15.0, "isEnd": true, "coin": 50}, {"currType": 3, "coin": 50},)"
       R"( {"currType": 4, "duration": 30.0, "coin": 100}])");
  EXPECT_EQ(Label(), Localized(Screens().world, TextId::GIFT_READY));
  const int start = Screens().Gems();
  Screens().Press(button::GIFT);
  EXPECT_EQ(Gifts().currGift()->currType, GiftType::GiftVideo);
  EXPECT_FALSE(Gifts().currGift()->isEnd);
  Screens().Frames(1);
  EXPECT_TRUE(Gifts().currGift()->isEnd) << "no countdown of its own: ready on the next frame";
  EXPECT_EQ(Label(), Localized(Screens().world, TextId::GIFT_READY));
  PressWhenFree(button::GIFT);
  EXPECT_EQ(Gifts().currGift()->currType, GiftType::Gift30Min);
  Screens().Frames(1);
  EXPECT_EQ(Label(), "29:59") << "hours never show";
  // 50 from the ready gift and 50 from the video gift; the last gift's 100 is still counting and
  // adds nothing.
  ASSERT_TRUE(Screens().StepUntil([&] { return Screens().Gems() == start + 100; }));
  EXPECT_EQ(Screens().SentEvents().size(), 2u);
}

TEST_F(GiftButton, OnceTheLastGiftIsClaimedTheButtonSaysTheSeriesIsCompleteAndTakesNoTaps) {
  Open(R"([{"currType": 4, "duration": 30.0, "isEnd": true, "coin": 100}])");
  const int start = Screens().Gems();
  Screens().Press(button::GIFT);
  ASSERT_TRUE(Screens().StepUntil([&] { return Screens().Gems() == start + 100; }));
  EXPECT_EQ(Gifts().currGift(), nullptr);
  EXPECT_EQ(Label(), Localized(Screens().world, TextId::GIFTS_CLAIMED));
  const engine::Button& button = *Screens().Find(button::GIFT)->GetComponent<engine::Button>();
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(engine::Store(Screens().world).GetString(DailyRewardController::GIFT_DATA), "[]");
  // Capture starts after the claim, so the count covers only the tap on the finished button and
  // the frames after it, when currGift() is null.
  const engine::LogCapture log;
  PressWhenFree(button::GIFT);
  Screens().Frames(60);
  EXPECT_EQ(Screens().Gems(), start + 100);
  EXPECT_FALSE(engine::Shown(Screens().UI().rewardUI));
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace
}  // namespace quintara
