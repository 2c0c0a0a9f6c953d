// The continue offer's countdown: "6" for one frame, then 5 down to 1, on game time, ending the run
// about 5 game seconds after the panel opened; a fresh count at each offer; inert once declined;
// and no spending by a thumb still tapping as it comes up.
#include "game/ui/continue_panel.h"

#include <algorithm>
#include <optional>

#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {
using testing::MainScreens;
namespace button = scene::button;

std::vector<std::string> Runs(const std::vector<std::string>& shown) {
  std::vector<std::string> runs;
  for (const std::string& s : shown) {
    if (runs.empty() || runs.back() != s) runs.push_back(s);
  }
  return runs;
}

TEST_F(MainScreens, TheCountdownShowsSixForAFrameThenFiveToOneAndEndsTheRunOnGameTime) {
  for (const float scale : {1.0f, 1.6f}) {
    SCOPED_TRACE(scale);
    world.LoadSceneNow("Main");
    world.Step();
    events.clear();
    StartRun(GameMode::Simple);
    world.GetTime().timeScale = scale;
    ASSERT_TRUE(Fall());
    const engine::Text& label = *UI().continueLostGame->GetComponent<ContinuePanel>()->countDownText;
    const double opened = Now();
    const uint64_t openedFrame = world.GetTime().frameCount;
    std::vector<std::string> shown;
    while (Count(GameEvent::GameOver) == 0 && world.GetTime().frameCount < openedFrame + 1000) {
      shown.push_back(label.text);
      world.Step();
    }
    EXPECT_EQ(Runs(shown), (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], "5");  // "6" for the opening frame alone
    const double step = world.GetTime().deltaTime;
    EXPECT_NEAR(Now() - opened, ContinuePanel::COUNT_DOWN_SECONDS, step * 1.01);
    EXPECT_FALSE(Shown(UI().continueLostGame));
  }
}

TEST_F(MainScreens, EachOfferCountsFromTheStartAndADeclinedOneCountsNoMore) {
  StartRun(GameMode::Simple);
  ASSERT_TRUE(Fall());
  const engine::Text& label = *UI().continueLostGame->GetComponent<ContinuePanel>()->countDownText;
  Frames(150);
  EXPECT_EQ(label.text, "3");
  SetGems(100);
  Press(button::CONTINUE_BY_GEMS);
  Press(button::CONTINUE);
  ASSERT_TRUE(Fall());
  EXPECT_EQ(label.text, "6");

  Frames(290);  // nearly out
  Press(button::DECLINE);
  const std::string left = label.text;
  Frames(25);  // the panel is still shown, and past the 5 seconds
  EXPECT_TRUE(Shown(UI().continueLostGame));
  EXPECT_EQ(label.text, left);
  Frames(10);
  EXPECT_EQ(Count(GameEvent::GameOver), 1);
}

// A thumb tapping away at 10 a second through the fall, right where a button of the offer comes
// up, and on for a reaction time after: nothing is spent and no video asked for. Once the offer has
// come in, a tap takes it.
TEST_F(MainScreens, TapsAtTenASecondThroughAFallSpendNothingUntilTheOfferHasComeIn) {
  constexpr double REACTION = 0.35;  // real seconds a player goes on tapping after the offer shows
  const auto videosAsked = [this] {
    return std::count_if(phone.activity.Calls().begin(), phone.activity.Calls().end(),
                         [](const platform::ActivityCall& call) { return call.method == "showVideo"; });
  };
  for (const char* name : {button::CONTINUE_BY_GEMS, button::CONTINUE_BY_VIDEO}) {
    SCOPED_TRACE(name);
    world.LoadScene("Main");
    Frames(2);
    StartRun(GameMode::Normal);
    const engine::Vec2 at = CentreOf(*Find(name));
    int gems = 0;  // as the offer comes up: the run picks some up on its way
    const auto videos = videosAsked();
    std::optional<double> shownAt;
    for (int frame = 0; frame < 6000; ++frame) {
      const double now = world.GetTime().unscaledTime;
      if (!shownAt && UI().IsContinueOffered()) {
        shownAt = now;
        gems = Gems();
      }
      if (shownAt && now - *shownAt > REACTION) break;
      if (frame % 6 == 0) input.TapNextFrame(at);
      world.Step();
    }
    ASSERT_TRUE(shownAt) << "the ball fell and the offer came";
    EXPECT_TRUE(UI().IsContinueOffered());
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(videosAsked(), videos);

    Press(name);  // once it has come in
    EXPECT_FALSE(UI().IsContinueOffered()) << "taken";
    if (name == std::string_view(button::CONTINUE_BY_GEMS)) {
      EXPECT_EQ(Gems(), gems - UIManager::CONTINUE_PRICE_PER_FALL);
    } else {
      EXPECT_EQ(videosAsked(), videos + 1);
    }
  }
}

}  // namespace
}  // namespace quintara
