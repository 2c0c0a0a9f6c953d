// The stand-in activity's screens in a window: the watched video's countdown over a game whose time
// stands still, answered when it ends; a failing video answered at once; the banner strip; the exit
// dialog that stays on the back key and quits with the store flushed; analytics and native log
// lines in the log.
#include "platform/desktop/sdk_screens.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/store/world_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "platform/desktop/desktop_activity.h"

namespace platform {
namespace {

// Records the video answers and whether the game heard the back key.
class Game final : public engine::ComponentOf<Game> {
 public:
  bool ReceiveMessage(std::string_view method, const std::string& text) override {
    answers.push_back(std::string(method) + " " + text);
    return true;
  }
  // Counts frames in which the release of Escape reaches the game, so zero after a press means
  // that a screen kept the key to itself.
  void Update() override { backHeard += GetWorld().GetInput().KeyUp(engine::Key::Escape) ? 1 : 0; }
  std::vector<std::string> answers;
  int backHeard = 0;
};

// Joins an activity to a world driven by scripted input, with a Game listening for the answers.
// One step in the constructor lets the world settle before a test begins.
struct Window {
  Window() {
    world.GetInput().AddSource(&input);
    world.SetUiInputHandler(engine::UiInput{});
    activity.AnswerThrough(&world.Messages());
    activity.ShowScreensIn(&world);
    world.Step();
  }
  // This body runs before the members are destroyed, so the activity lets go of the world while it
  // still exists.
  ~Window() {
    activity.ShowScreensIn(nullptr);
    activity.AnswerThrough(nullptr);
  }
  // Holds the key for the next frame alone; the further steps let its release be seen and acted
  // on.
  void Back() {
    const uint64_t next = world.GetTime().frameCount + 1;
    input.HoldKey(engine::Key::Escape, next, next);
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // The name must belong to an object that exists and has a RectTransform, since neither lookup is
  // checked for null.
  void Press(const char* name) {
    input.TapNextFrame(world.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().Centre());
    Frames(2);
  }

  DesktopActivity activity;  // outlives the world
  engine::ScriptedInput input;
  // At 60 steps a second, a count of frames converts directly to seconds of countdown.
  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
  // The world owns the component and this is only a reference, so it must be declared after the
  // world.
  Game& game = world.CreateObject("(zqssdk_callback)").AddComponent<Game>();
};

TEST(SdkScreens, AWatchedVideoCountsDownOverAStillGameAndIsAnsweredWhenItEnds) {
  Window w;
  // A scale other than 1 shows that the video puts back the game's own value and not a default.
  w.world.GetTime().timeScale = 1.5f;
  const double gameTime = w.world.GetTime().time;
  w.activity.Call("showVideo", {});
  const SdkScreens& screens = *w.activity.Screens();
  EXPECT_TRUE(screens.VideoPlaying());
  w.activity.Call("showVideo", {});  // while one plays: ignored
  w.Back();
  EXPECT_EQ(w.game.backHeard, 0);
  // Back has already used 3 frames, so this ends 7 short of the full length; the 10 frames further
  // down pass it by 3.
  w.Frames(static_cast<int>(SdkScreens::VIDEO_SECONDS * 60.0f) - 10);
  EXPECT_TRUE(screens.VideoPlaying());
  EXPECT_TRUE(w.game.answers.empty());
  EXPECT_EQ(w.world.GetTime().time, gameTime);
  w.Frames(10);
  EXPECT_FALSE(screens.VideoPlaying());
  // Exactly one answer, although showVideo was called twice.
  EXPECT_EQ(w.game.answers, std::vector<std::string>{"OnPlayVideoSuc {\"videoResult\":1}"});
  EXPECT_EQ(w.world.GetTime().timeScale, 1.5f);
  w.Frames(2);
  EXPECT_GT(w.world.GetTime().time, gameTime);
  EXPECT_EQ(w.world.Find("(sdk video)"), nullptr);
}

TEST(SdkScreens, AFailingVideoIsAnsweredAtOnceWithNoScreen) {
  Window w;
  w.activity.SupplyVideos(VideoSupply::Fail);
  w.activity.Call("showVideo", {});
  // Checked before any step: the failing call must not open a screen even for a moment.
  EXPECT_FALSE(w.activity.Screens()->VideoPlaying());
  w.world.Step();
  EXPECT_EQ(w.game.answers, std::vector<std::string>{"OnPlayVideoSuc {\"videoResult\":0}"});
}

TEST(SdkScreens, TheBannerIsAStripAtTheBottom) {
  Window w;
  w.activity.Call("showBanner", {});
  w.world.Step();
  EXPECT_TRUE(w.activity.Screens()->BannerShown());
  const engine::UiRect strip =
      w.world.Find("(sdk banner)")->transform.Children()[0]->GetComponent<engine::RectTransform>()->ScreenRect();
  // Canvas y grows downwards, so the strip's lower edge is y plus height and must meet the
  // screen's height within half a pixel.
  EXPECT_NEAR(strip.y + strip.height, static_cast<float>(w.world.GetScreen().height), 0.5f);
  EXPECT_NEAR(strip.width, static_cast<float>(w.world.GetScreen().width), 0.5f);
  w.activity.Call("hideBanner", {});
  EXPECT_FALSE(w.activity.Screens()->BannerShown());
}

TEST(SdkScreens, ExitAsksTheBackKeyStaysAndQuitFlushesTheStore) {
  Window w;
  w.activity.Call("exit", {});
  EXPECT_TRUE(w.activity.Screens()->AskingToQuit());
  EXPECT_TRUE(w.world.GetTime().Held());
  w.Back();
  EXPECT_FALSE(w.activity.Screens()->AskingToQuit());
  // The key that closed the dialog must not also reach the game as its own back key.
  EXPECT_EQ(w.game.backHeard, 0);
  EXPECT_FALSE(w.world.GetTime().Held());
  EXPECT_FALSE(w.world.QuitRequested());

  w.activity.Call("exit", {});
  w.Press("Stay");
  EXPECT_FALSE(w.activity.Screens()->AskingToQuit());
  EXPECT_FALSE(w.world.QuitRequested());
  w.activity.Call("exit", {});
  // Leaves an unsaved change behind, so that a store that is no longer dirty after Quit shows it
  // was flushed.
  engine::Store(w.world).SetInt("HIGHSCORE", 12);
  w.Press("Quit");
  EXPECT_TRUE(w.world.QuitRequested());
  EXPECT_FALSE(engine::Store(w.world).IsDirty());
}

TEST(SdkScreens, AnalyticsEventsAndNativeLinesGoToTheLog) {
  // This activity is never given a world, which is what makes the exit call below find no screens.
  DesktopActivity activity;
  const engine::LogCapture log;
  const engine::ActivityArg event[] = {std::string_view("level_1")};
  activity.Call("userCustomEvent", event);
  const engine::ActivityArg line[] = {std::string_view("展示视频")};
  activity.Call("nativeLog", line);
  activity.Call("exit", {});  // no screens: said, nothing else
  EXPECT_TRUE(log.Contains("sdk: analytics event \"level_1\""));
  EXPECT_TRUE(log.Contains("sdk: native log: 展示视频"));
  EXPECT_TRUE(log.Contains("sdk: exit asked, with no screen to ask the player on"));
}

}  // namespace
}  // namespace platform
