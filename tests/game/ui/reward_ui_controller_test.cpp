// The reward panel: the credit at once, on disk with the claim; the count-up with its ticks, the
// celebration 0.2 s after the total, the close 3 s after it; and no reward lost, whether asked for
// during a count-up or cut short by a hide or a scene change.
#include "game/ui/reward_ui_controller.h"

#include <algorithm>

#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/world_audio.h"
#include "engine/store/world_store.h"
#include "tests/game/ui/main_screens_fixture.h"
#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {
namespace button = scene::button;

constexpr double FRAME = 1.0 / 60.0;

struct RewardPanel : testing::MainScreens {
  engine::SilentAudioBackend backend;
  std::vector<int> credited;
  engine::Connection credits =
      RewardUIController::RewardCredited(world).Add([this](int gems) { credited.push_back(gems); });

  RewardPanel() { engine::SetAudioBackend(world, &backend); }
  ~RewardPanel() override { engine::SetAudioBackend(world, nullptr); }

  RewardUIController& Panel() { return *UI().rewardUI->GetComponent<RewardUIController>(); }
  const std::string& Label() { return Panel().rewardText->text; }
  bool Celebrating() { return Shown(Panel().sunburst); }
  int Plays(std::string_view clip) const {
    int n = 0;
    for (const engine::AudioPlayRecord& play : backend.Plays()) n += play.clipName == clip ? 1 : 0;
    return n;
  }
};

// What the label shows, in order, for one count-up of `gems`.
std::vector<std::string> CountUp(int gems) {
  std::vector<std::string> labels;
  for (int i = 1; i <= gems; ++i) labels.push_back(std::to_string(i));
  labels.push_back(fmt::format("+{}", std::max(gems, 0)));
  return labels;
}

TEST_F(RewardPanel, CountsUpCreditsOnceCelebratesAndCloses) {
  struct Case {
    int reward;
    int credited;
  };
  for (const Case& c : {Case{15, 15}, Case{0, 0}, Case{-2, 0}}) {
    SCOPED_TRACE(c.reward);
    const int before = Gems();
    const int ticksBefore = Plays("tick");
    const engine::LogCapture log;
    UI().ShowRewardUI(c.reward);
    EXPECT_TRUE(Shown(UI().rewardUI));
    EXPECT_TRUE(Panel().isRewarding);
    EXPECT_EQ(Gems(), before + c.credited) << "the count-up only shows what the wallet has already";
    std::vector<std::string> labels{Label()};
    double totalAt = -1.0;
    while (!Celebrating()) {
      world.Step();
      if (labels.back() != Label()) labels.push_back(Label());
      if (totalAt < 0.0 && Label().front() == '+') totalAt = Now();
      EXPECT_EQ(Gems(), before + c.credited);
      ASSERT_LT(labels.size(), 40u);
    }
    const double celebration = Now();
    EXPECT_EQ(labels, CountUp(c.reward));
    EXPECT_NEAR(celebration - totalAt, RewardUIController::CREDIT_PAUSE, FRAME * 1.01);
    EXPECT_EQ(Plays("tick") > ticksBefore, c.reward > 0);
    EXPECT_LE(Plays("tick") - ticksBefore, c.reward > 0 ? c.reward : 0);
    EXPECT_FALSE(Panel().isRewarding);
    EXPECT_EQ(log.ErrorCount(), c.reward < 0 ? 1 : 0);  // a negative reward is said once

    ASSERT_TRUE(StepUntil([&] { return !Shown(UI().rewardUI); }));
    EXPECT_NEAR(Now() - celebration, RewardUIController::CELEBRATION_SECONDS, FRAME * 1.01);
    EXPECT_EQ(Gems(), before + c.credited);  // exactly once
  }
  EXPECT_EQ(credited, (std::vector<int>{15, 0, 0}));
}

TEST_F(RewardPanel, ARewardAskedForDuringACountUpIsPaidAfterIt) {
  const int before = Gems();
  UI().ShowRewardUI(5);
  std::vector<std::string> labels{Label()};
  for (int frame = 0; Shown(UI().rewardUI); ++frame) {
    if (frame == 2) UI().ShowRewardUI(7);
    world.Step();
    if (labels.back() != Label()) labels.push_back(Label());
    ASSERT_LT(labels.size(), 40u);
  }
  std::vector<std::string> expected = CountUp(5);
  for (const std::string& s : CountUp(7)) expected.push_back(s);
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(Gems(), before + 12);
  EXPECT_EQ(credited, (std::vector<int>{5, 7}));
}

// A new sequence during a celebration takes the panel over: the first one's close, due 3 s after
// its celebration, no longer cuts the second off.
TEST_F(RewardPanel, ANewRewardDuringACelebrationIsNotCutOffByTheFirstClose) {
  const int before = Gems();
  UI().ShowRewardUI(3);
  ASSERT_TRUE(StepUntil([&] { return Celebrating(); }));
  const double first = Now();
  UI().ShowRewardUI(400);  // counts for longer than the first one's close is away
  ASSERT_TRUE(StepUntil([&] { return Now() - first > RewardUIController::CELEBRATION_SECONDS + 0.5; }));
  EXPECT_TRUE(Shown(UI().rewardUI));
  EXPECT_TRUE(Panel().isRewarding);
  ASSERT_TRUE(StepUntil([&] { return Celebrating(); }));
  const double second = Now();
  EXPECT_EQ(Gems(), before + 403);
  ASSERT_TRUE(StepUntil([&] { return !Shown(UI().rewardUI); }));
  EXPECT_NEAR(Now() - second, RewardUIController::CELEBRATION_SECONDS, FRAME * 1.01);
}

TEST_F(RewardPanel, APanelClosedDuringACountUpPaysWhatItOwesAndTakesTheNextReward) {
  const int before = Gems();
  UI().ShowRewardUI(50);
  UI().ShowRewardUI(20);  // waiting its turn
  Frames(10);
  Press(button::CLOSE, UI().rewardUI.Get());
  EXPECT_FALSE(Shown(UI().rewardUI));
  EXPECT_EQ(Gems(), before + 70);
  EXPECT_FALSE(Panel().isRewarding);

  UI().ShowRewardUI(4);
  ASSERT_TRUE(StepUntil([&] { return Celebrating(); }));
  EXPECT_EQ(Label(), "+4");
  EXPECT_EQ(Gems(), before + 74);
  EXPECT_EQ(credited, (std::vector<int>{50, 20, 4}));
}

TEST_F(RewardPanel, ARewardCutShortByASceneChangeIsPaidAsThePanelGoes) {
  const int before = Gems();
  UI().ShowRewardUI(50);
  Frames(10);
  world.LoadScene("Main");
  world.Step();
  EXPECT_EQ(Gems(), before + 50);  // the wallet outlives the scene
  EXPECT_EQ(credited, (std::vector<int>{50}));
}

// A reward is durable the moment it is asked for, not when its count-up ends: a quit or a kill
// during the count-up loses nothing.
struct RewardPanelOnDisk : testing::MainScreensOnFile {};

TEST_F(RewardPanelOnDisk, TheGemsAreOnDiskBeforeTheCountUpBegins) {
  const int before = Gems();
  UI().ShowRewardUI(15);
  EXPECT_FALSE(engine::Store(world).IsDirty());
  EXPECT_EQ(engine::store_test::QueryFile(path, "SELECT int_value FROM kv WHERE key = 'GEMS'"),
            std::to_string(before + 15));
}

}  // namespace
}  // namespace quintara
