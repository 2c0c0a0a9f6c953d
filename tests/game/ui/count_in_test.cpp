// The count-in before a run goes on, played through "Main" as a finger would: after a continue
// (a tap anywhere on its prompt) and after a pause (the app's and the back key's), game time
// stands still for the count-in; a tap ends it early, and neither tap swings a bridge.
#include "game/ui/count_in.h"

#include "game/ui/pause_overlay.h"
#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {
using testing::MainScreens;
namespace button = scene::button;

constexpr int COUNT_IN_FRAMES = static_cast<int>(CountIn::SECONDS * 60.0f);

struct CountInTest : MainScreens {
  // Every tap that swings the bridges costs the ball a swing's wait: none under way means none came.
  bool Swinging() { return Ball().touchDisable; }
  const CountIn& Counter() { return *UI().countIn; }
  // From a fall to the prompt of a continue paid in gems.
  void ContinueByGems() {
    ASSERT_TRUE(Fall());
    SetGems(100);
    Press(button::CONTINUE_BY_GEMS);
    ASSERT_TRUE(Shown(UI().tapToContinue));
    Frames(30);  // the ball's own swing back into line, if its last plane needed one, is over
    ASSERT_FALSE(Swinging());
  }
};

TEST_F(CountInTest, ATapAnywhereOnTheContinuePromptCountsInOverAStillGameThenTheRunGoesOn) {
  StartRun(GameMode::Normal);
  ContinueByGems();
  const engine::Screen& screen = world.GetScreen();
  // Far from the prompt's play sign: a corner of the game.
  TapAt({static_cast<float>(screen.width) * 0.08f, static_cast<float>(screen.height) * 0.9f});
  EXPECT_FALSE(Shown(UI().tapToContinue));
  EXPECT_TRUE(Ball().isRunning);
  EXPECT_FALSE(Swinging()) << "the tap was the prompt's alone";
  ASSERT_TRUE(Counter().Counting());
  const double gameTime = Now();
  const engine::Vec3 at = Ball().GetTransform().Position();
  const engine::Text& number = *Counter().number;
  EXPECT_EQ(number.text, "3");
  Frames(COUNT_IN_FRAMES / 2);
  EXPECT_EQ(number.text, "2");
  Frames(COUNT_IN_FRAMES / 2 - 3);
  EXPECT_EQ(number.text, "1");
  EXPECT_TRUE(Counter().Counting());
  EXPECT_EQ(Now(), gameTime) << "game time stands still";
  EXPECT_EQ(Ball().GetTransform().Position(), at);
  Frames(4);
  EXPECT_FALSE(Counter().Counting());
  EXPECT_FALSE(Counter().Object().ActiveInHierarchy());
  Frames(2);
  EXPECT_GT(Now(), gameTime);
  EXPECT_NE(Ball().GetTransform().Position(), at);
}

TEST_F(CountInTest, ATapDuringTheCountInEndsItAtOnceAndSwingsNoBridge) {
  StartRun(GameMode::Normal);
  ContinueByGems();
  Press(button::CONTINUE);
  ASSERT_TRUE(Counter().Counting());
  Frames(10);
  TapAt({10.0f, 10.0f});
  EXPECT_FALSE(Counter().Counting());
  EXPECT_FALSE(Swinging());
  const double gameTime = Now();
  Frames(1);
  EXPECT_GT(Now(), gameTime);
  // The next tap is the game's again.
  TapAt({10.0f, static_cast<float>(world.GetScreen().height) * 0.6f});
  EXPECT_TRUE(Swinging());
}

// The app's pause and the game's own (the back key) both count in when they end during a run, and
// only then: a pause on a menu or on the continue prompt ends straight back where it was.
TEST_F(CountInTest, APauseThatEndsDuringARunCountsInAndOneOnAMenuDoesNot) {
  PauseOverlay& pause = *world.FindComponent<PauseOverlay>();
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_FALSE(Counter().Counting()) << "on the start menu";

  StartRun(GameMode::Normal);
  Frames(20);
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_TRUE(Counter().Counting());
  Frames(COUNT_IN_FRAMES + 2);
  ASSERT_FALSE(Counter().Counting());

  Back();
  EXPECT_TRUE(pause.GamePaused());
  EXPECT_TRUE(Shown(pause.screen));
  const double gameTime = Now();
  Frames(120);
  EXPECT_EQ(Now(), gameTime) << "the back key's pause holds the game";
  TapAt({100.0f, 100.0f});
  EXPECT_FALSE(pause.GamePaused());
  EXPECT_FALSE(Shown(pause.screen));
  EXPECT_TRUE(Counter().Counting());
  EXPECT_FALSE(Swinging()) << "the tap that resumed was the pause screen's";
  // The app sent away during the count-in: it starts over when the app comes back.
  Frames(COUNT_IN_FRAMES - 10);
  world.SetPaused(true);
  world.SetPaused(false);
  Frames(20);
  EXPECT_TRUE(Counter().Counting());

  Frames(COUNT_IN_FRAMES);
  ContinueByGems();
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_FALSE(Counter().Counting()) << "the prompt still waits for its tap";
  EXPECT_TRUE(Shown(UI().tapToContinue));
}

}  // namespace
}  // namespace quintara
