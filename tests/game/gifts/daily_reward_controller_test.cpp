// The gift queue and the daily reward clock: the first run, countdowns by the clock, readiness by
// the time left, restarts, the stored forms, and stored data that cannot be read.
#include "game/gifts/daily_reward_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/store/world_store.h"
#include "game/foundation/json_helper.h"
#include "game/texts/texts.h"
#include "tests/game/gifts/gift_timers_fixture.h"

namespace quintara {
namespace {

using test::GiftTimersTest;

std::vector<Gift> StoredGifts(engine::KeyValueStore& store) {
  return JsonHelper::DeserializeToList<Gift>(store.GetString(DailyRewardController::GIFT_DATA))
      .value_or(std::vector<Gift>{});
}

TEST_F(GiftTimersTest, AFirstRunStoresTheFiveGiftsAndCountsTheFirstDownOncePerSecond) {
  Play(1);
  const std::vector<Gift> stored = StoredGifts(Store());
  ASSERT_EQ(stored.size(), 5u);
  const int64_t now = START_MILLISECONDS + 16;  // the first frame's clock, to the millisecond
  struct Row {
    GiftType type;
    double minutes;
    int coin;
    int64_t endTimer;
  } rows[] = {{GiftType::Gift1Min, 1, 5, now + 60'000},
              {GiftType::Gift6Min, 6, 30, now + 360'000},
              {GiftType::Gift15Min, 15, 50, now + 900'000},
              {GiftType::GiftVideo, 0, 50, 0},
              {GiftType::Gift30Min, 30, 100, now + 1'800'000}};
  int total = 0;
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(stored[i].currType, rows[i].type) << i;
    EXPECT_EQ(stored[i].duration, rows[i].minutes) << i;
    EXPECT_EQ(stored[i].coin, rows[i].coin) << i;
    EXPECT_EQ(stored[i].startTimer, now) << i;
    EXPECT_EQ(stored[i].endTimer, rows[i].endTimer) << i;
    EXPECT_FALSE(stored[i].isEnd) << i;
    total += stored[i].coin;
  }
  EXPECT_EQ(total, 235);
  EXPECT_LE(controller->TimeUntilReward().ticks, 0) << "the daily reward is due at once";

  EXPECT_TRUE(controller->isUpdate);
  EXPECT_EQ(controller->timerStr, "00:00") << "until the first refresh";
  Play(60);
  EXPECT_EQ(controller->timerStr, "00:00") << "one second is not over yet";
  Play(1);
  EXPECT_EQ(controller->timerStr, "00:58");
  Play(60);
  EXPECT_EQ(controller->timerStr, "00:58") << "refreshed once a second, not every frame";
  Play(1);
  EXPECT_EQ(controller->timerStr, "00:57");
}

// The countdown ends at its end time: the text's "00:00", which comes up to a second early, or
// for an hour more left when the clock went back, does not make a gift ready.
TEST_F(GiftTimersTest, AGiftIsReadyWhenNoTimeIsLeftNotWhenItsTextReadsZero) {
  Play(62);
  ASSERT_EQ(controller->timerStr, "00:58");
  clock.Advance(-(3600.0 - 60.0 + 2.5));  // the next refresh is an hour and a half-second from the end
  Play(61);
  EXPECT_EQ(controller->timerStr, "00:00");
  EXPECT_FALSE(controller->currGift()->isEnd);
  EXPECT_TRUE(controller->isUpdate);
  Play(61);
  EXPECT_EQ(controller->timerStr, "59:59") << "hours never show";
  clock.Advance(3598.0);
  Play(61);
  EXPECT_EQ(controller->timerStr, "00:00") << "under a second left";
  EXPECT_FALSE(controller->currGift()->isEnd);
  EXPECT_FALSE(StoredGifts(Store())[0].isEnd);
  Play(61);
  EXPECT_EQ(controller->timerStr, Localized(*world, TextId::GIFT_READY));
  EXPECT_TRUE(controller->currGift()->isEnd);
  EXPECT_FALSE(controller->isUpdate);
  EXPECT_TRUE(StoredGifts(Store())[0].isEnd) << "stored as soon as it is ready";
}

TEST_F(GiftTimersTest, AReadyGiftStaysReadyAfterARestartAndACountingOneCountsInFullAgain) {
  PlaySeconds(40.0);
  const int64_t firstEnd = StoredGifts(Store())[0].endTimer;
  Restart(120.0);
  Play(1);
  EXPECT_EQ(StoredGifts(Store())[0].endTimer, firstEnd) << "a counting gift is not stored again";
  EXPECT_EQ(controller->currGift()->endTimer, clock.UtcMicroseconds() / 1000 + 60'000);
  Play(61);
  EXPECT_EQ(controller->timerStr, "00:58") << "time spent closed does not count";

  PlaySeconds(60.0);
  ASSERT_TRUE(controller->currGift()->isEnd);
  Restart(3600.0);
  Play(1);
  EXPECT_TRUE(controller->currGift()->isEnd);
  EXPECT_FALSE(controller->isUpdate);
  EXPECT_EQ(controller->timerStr, Localized(*world, TextId::GIFT_READY));
  PlaySeconds(5.0);
  EXPECT_EQ(controller->timerStr, Localized(*world, TextId::GIFT_READY));
}

TEST_F(GiftTimersTest, TheDailyRewardTimeIsStoredAtOnceAndKeepsRunningWhileTheAppIsClosed) {
  Play(1);
  controller->SetNextRewardTime(1800);
  EXPECT_FALSE(Store().IsDirty()) << "written to disk at once";
  // Local times are stored by their UTC ticks under the top bit, so the text is negative.
  const DateTime due = DateTime::Now(*world).AddSeconds(1800);
  const std::string text =
      engine::store_test::QueryFile(storePath, "SELECT text_value FROM kv WHERE key = 'DAILY_REWARD_TIME'");
  EXPECT_EQ(text, std::to_string(due.ToBinary(*world)));
  EXPECT_EQ(text.front(), '-');
  EXPECT_EQ(controller->TimeUntilReward(), TimeSpan::FromSeconds(1800)) << "worked out at the call";

  Restart(600.0);
  clock.SetOffset(-7 * 3600);  // and in another zone
  Play(1);
  EXPECT_EQ(controller->nextRewardTime.kind, DateTimeKind::Utc);
  EXPECT_NEAR(controller->TimeUntilReward().TotalSeconds(), 1200.0 - STEP, 1e-3) << "20 minutes left, less a frame";
}

TEST_F(GiftTimersTest, TheQueueIsStoredInItsFixedLayout) {
  Play(1);
  const std::string stored = Store().GetString(DailyRewardController::GIFT_DATA);
  const std::string first =
      "[\n"
      "  {\n"
      "    \"currType\": 0,\n"
      "    \"duration\": 1.0,\n"
      "    \"startTimer\": 1798113600016,\n"
      "    \"endTimer\": 1798113660016,\n"
      "    \"isEnd\": false,\n"
      "    \"coin\": 5\n"
      "  },\n"
      "  {\n"
      "    \"currType\": 1,\n"
      "    \"duration\": 6.0,\n";
  EXPECT_EQ(stored.substr(0, first.size()), first);
  EXPECT_TRUE(stored.ends_with("    \"coin\": 100\n  }\n]")) << stored;
}

// Text the game could have written, in any letter case and with keys it does not know, is read
// as it stands; an empty list is a series already claimed.
TEST_F(GiftTimersTest, StoredGiftsAreReadBackAsTheyStand) {
  world.reset();
  {
    engine::World w({.storePath = storePath});
    engine::Store(w).SetString(DailyRewardController::GIFT_DATA,
                               R"([{"CURRTYPE": 3, "Duration": 0, "starttimer": 7, "endTimer": 8, "isEnd": true,)"
                               R"( "coin": 50, "colour": "red"}, {"currType": 4, "duration": 30.0, "coin": 100}])");
  }
  Restart(0.0);
  engine::LogCapture log;
  Play(1);
  ASSERT_EQ(controller->giftsQueue.size(), 2u);
  const Gift& video = controller->giftsQueue[0];
  EXPECT_EQ(video.currType, GiftType::GiftVideo);
  EXPECT_EQ(video.startTimer, 7);
  EXPECT_TRUE(video.isEnd);
  EXPECT_EQ(controller->timerStr, Localized(*world, TextId::GIFT_READY));
  EXPECT_EQ(controller->giftsQueue[1].coin, 100);
  EXPECT_EQ(log.CountHolding("fresh series"), 0);

  world.reset();
  {
    engine::World w({.storePath = storePath});
    engine::Store(w).SetString(DailyRewardController::GIFT_DATA, "[]");
  }
  Restart(0.0);
  Play(61);
  EXPECT_EQ(controller->currGift(), nullptr);
  EXPECT_FALSE(controller->isUpdate);
  EXPECT_EQ(controller->timerStr, Localized(*world, TextId::GIFTS_CLAIMED));
  EXPECT_EQ(Store().GetString(DailyRewardController::GIFT_DATA), "[]") << "the series does not start over";
}

TEST_F(GiftTimersTest, UnreadableStoredDataStartsAFreshSeriesAndMakesTheDailyRewardDueEachLoggedOnce) {
  const char* unreadable[] = {
      "not json",
      "{\"currType\": 0}",
      "[1, 2]",
      "[{\"currType\": \"Gift1Min\"}]",
      "[{\"currType\": 9, \"duration\": 1.0, \"coin\": 5}]",
      "[{\"currType\": 0, \"duration\": 1.0, \"coin\": -5}]",
      "[{\"currType\": 0, \"duration\": -1.0, \"coin\": 5}]",
  };
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    world.reset();
    {
      engine::World w({.storePath = storePath});
      engine::Store(w).SetString(DailyRewardController::GIFT_DATA, text);
      engine::Store(w).SetString(DailyRewardController::NextRewardTimePPK, "tomorrow");
    }
    Restart(0.0);
    engine::LogCapture log;
    PlaySeconds(3.0);
    ASSERT_EQ(controller->giftsQueue.size(), 5u);
    EXPECT_EQ(StoredGifts(Store()).size(), 5u) << "stored at once";
    EXPECT_EQ(controller->currGift()->currType, GiftType::Gift1Min);
    EXPECT_EQ(controller->timerStr, "00:57");
    EXPECT_LE(controller->TimeUntilReward().ticks, 0);
    EXPECT_EQ(log.CountHolding("is not a list of gifts; a fresh series starts"), 1);
    EXPECT_EQ(log.CountHolding("the stored \"DAILY_REWARD_TIME\" is not a date-time"), 1);
  }
}

// Claims are paid by the reward panel of "Main": without one the gift stays to be claimed.
TEST_F(GiftTimersTest, AClaimWithNoRewardPanelToPayItKeepsTheGift) {
  PlaySeconds(62.0);
  ASSERT_TRUE(controller->currGift()->isEnd);
  engine::LogCapture log;
  controller->GetGifts();
  EXPECT_EQ(log.CountHolding("GetGifts: no reward panel to pay the gift; it stays to be claimed"), 1);
  ASSERT_EQ(controller->giftsQueue.size(), 5u);
  EXPECT_TRUE(controller->currGift()->isEnd);
  EXPECT_EQ(controller->timerStr, Localized(*world, TextId::GIFT_READY));
}

// A reloaded "Main" brings a second controller: it stays until the end of that frame, found but
// taking no part, and the first one keeps counting.
TEST_F(GiftTimersTest, ALaterCopyGoesAtTheEndOfTheFrameWithoutStarting) {
  PlaySeconds(2.0);
  DailyRewardController* copy = nullptr;
  {
    const engine::World::CreationScope scope(*world);
    copy = &world->CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
  }
  EXPECT_EQ(DailyRewardController::Instance(*world), controller);
  std::vector<DailyRewardController*> found;
  world->FindComponents(found);
  EXPECT_EQ(found.size(), 2u) << "not gone at once";
  EXPECT_TRUE(copy->giftsQueue.empty());
  Play(1);
  found.clear();
  world->FindComponents(found);
  EXPECT_EQ(found, std::vector<DailyRewardController*>{controller});
  EXPECT_EQ(DailyRewardController::Instance(*world), controller);
  EXPECT_EQ(controller->giftsQueue.size(), 5u);
}

// A zone whose offset changes at one instant (daylight saving, or the phone set to another zone),
// on a clock set by hand.
class ZoneClock final : public engine::WallClock {
 public:
  int64_t UtcMicroseconds() override { return utcSeconds * 1'000'000; }
  int64_t LocalOffsetSeconds(int64_t at) override { return at < changeAt ? before : after; }

  int64_t utcSeconds = 0;
  int64_t changeAt = 0;  // UTC seconds
  int64_t before = 0;    // offsets, seconds ahead of UTC
  int64_t after = 0;
};

// The daily reward comes due exactly half an hour after its claim, on the UTC clock, whatever the
// local wall time does meanwhile: an hour repeated, an hour skipped, a move to another zone while
// the game runs, or across a restart. The stored form stays a local date-time by its UTC ticks.
TEST(DailyRewardClock, ComesDueHalfAnHourAfterTheClaimWhateverTheLocalTimeDoes) {
  constexpr int64_t CHANGE = 1'792'890'000;  // some Sunday, 01:00 UTC
  constexpr int64_t HOUR = 3600;
  const struct {
    const char* name;
    int64_t before, after;  // the zone's offsets around the change
    int64_t claimAt;        // seconds from the change
  } cases[] = {
      {"fall-back, a quarter of an hour before", 2 * HOUR, HOUR, -900},
      {"fall-back, inside the repeated hour", 2 * HOUR, HOUR, 600},
      {"spring-forward, a quarter of an hour before", HOUR, 2 * HOUR, -900},
      {"spring-forward, just after", HOUR, 2 * HOUR, 60},
      {"another zone set while it runs", 0, 5 * HOUR, -600},
      {"another zone set while it runs, westward", 9 * HOUR, -8 * HOUR, -1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::store_test::StoreTestFolder folder;
    ZoneClock clock;
    clock.changeAt = CHANGE;
    clock.before = c.before;
    clock.after = c.after;
    clock.utcSeconds = CHANGE + c.claimAt;
    const engine::WorldDesc desc{.fixedStep = 1.0f / 60.0f, .wallClock = &clock, .storePath = folder.Path("s.db")};
    const auto open = [&] {
      auto world = std::make_unique<engine::World>(desc);
      {
        const engine::World::CreationScope scope(*world);
        world->CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
      }
      world->Step();
      return world;
    };
    auto world = open();
    DailyRewardController* daily = DailyRewardController::Instance(*world);
    ASSERT_LE(daily->TimeUntilReward().ticks, 0) << "due on a first run";
    daily->SetNextRewardTime(1800);
    const std::string stored = engine::Store(*world).GetString(DailyRewardController::NextRewardTimePPK);
    const int64_t packed = std::stoll(stored);
    EXPECT_EQ(static_cast<uint64_t>(packed) >> 62, 2u) << "a local date-time";
    EXPECT_EQ(packed & ((int64_t{1} << 62) - 1),
              DateTime::UNIX_EPOCH_TICKS + (CHANGE + c.claimAt + 1800) * DateTime::TICKS_PER_SECOND);

    for (const bool restarted : {false, true}) {
      if (restarted) {
        world.reset();
        world = open();
        daily = DailyRewardController::Instance(*world);
      }
      clock.utcSeconds = CHANGE + c.claimAt + 1799;
      EXPECT_EQ(daily->TimeUntilReward(), TimeSpan::FromSeconds(1)) << restarted;
      clock.utcSeconds += 1;
      EXPECT_EQ(daily->TimeUntilReward().ticks, 0) << restarted;
      clock.utcSeconds = CHANGE + c.claimAt + 600;
    }
  }
}

}  // namespace
}  // namespace quintara
