// The SDK's test panel pressed as a tester would: each button's SDK call, the flags that gate the
// displays, the banner toggle's first press hiding it, both label languages, the back key only
// where the SDK supports an exit, a button without its label, and the panel as the SDK's receiver.
#include "game/scenes/sdk_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/world_platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/scenes/scenes.h"
#include "game/services/sdk_test_panel.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara {
namespace {

// Runs the SDK test scene in a world of its own, driven by scripted input. The desktop platform's
// activity records each SDK call, so a test presses a button and then compares the calls made with
// the ones it expects.
struct SdkTestPanel : ::testing::Test {
  SdkTestPanel() {
    engine::SetPlatformServices(world, phone.Services());
    world.GetInput().AddSource(&input);
    world.SetUiInputHandler(engine::UiInput{});
    scene::RegisterScenes(world);
    world.LoadSceneNow(scene::SDK_TEST);
    world.Step();
  }
  void Press(const char* name) {
    // The tap goes to the centre of the button's rect on the screen and through the UI's input
    // handler, so it reaches the button as a finger would. It is only queued here, and nothing is
    // pressed until the world steps.
    input.TapNextFrame(world.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().Centre());
    world.Step();
    world.Step();
  }
  std::string Label(const char* name) {
    std::vector<engine::Text*> labels;
    world.Find(name)->GetComponentsInChildren(labels);
    // at(0) throws when the object has no text under it, which fails the test instead of reading
    // past an empty list.
    return labels.at(0)->text;
  }
  // The calls made since the last look, by method; texts of their arguments.
  std::vector<std::string> NewCalls() {
    std::vector<std::string> out;
    const auto& calls = phone.activity.Calls();
    for (size_t i = seen; i < calls.size(); ++i) {
      std::string call = calls[i].method;
      // Arguments that are not strings leave no trace in the result. showElect with the text
      // "click" becomes "showElect click", and a call without text is its bare method name.
      for (const auto& arg : calls[i].args) {
        if (const auto* text = std::get_if<std::string>(&arg)) call += " " + *text;
      }
      out.push_back(call);
    }
    // Each call is reported once. A test that calls NewCalls() and ignores the result drops what
    // came before, such as calls made while the scene loaded.
    seen = calls.size();
    return out;
  }

  platform::DesktopPlatform phone;  // outlives the world
  // Declared before the world, so it is destroyed after it: the world is given a pointer to this
  // source.
  engine::ScriptedInput input;
  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
  size_t seen = 0;
};

TEST_F(SdkTestPanel, EachButtonCallsItsOperationWhereTheSdkOffersIt) {
  NewCalls();
  struct Case {
    const char* button;
    const char* flag;  // asked first; empty: none
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"gift_exchange", "", {"exchangeGift 0"}},
      {"show_splash", "getSplashFlag", {"showSplash"}},
      {"show_inters", "getIntersFlag", {"showInters"}},
      {"show_video", "getVideoFlag", {"showVideo"}},
      {"rate", "getRateFlag", {"OnRate"}},
      {"show_elect", "getElectFlag", {"showElect click"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const std::string flag = c.flag;
    // gift_exchange has no flag, so it skips the refused press and is pressed once. The others are
    // pressed twice, first refused and then allowed.
    if (!flag.empty()) {
      phone.activity.SetFlag(flag, false);
      Press(c.button);
      EXPECT_EQ(NewCalls(), std::vector<std::string>{flag}) << "nothing shown while the SDK says no";
      phone.activity.SetFlag(flag, true);
    }
    Press(c.button);
    std::vector<std::string> expected = c.offered;
    // The order matters: an allowed show_video must give getVideoFlag and then showVideo.
    if (!flag.empty()) expected.insert(expected.begin(), flag);
    EXPECT_EQ(NewCalls(), expected);
  }
}

TEST_F(SdkTestPanel, TheBannersFirstPressHidesItAndTheLabelsSwitchLanguage) {
  NewCalls();
  Press("banner");
  EXPECT_EQ(NewCalls(), std::vector<std::string>{"hideBanner"});
  EXPECT_EQ(Label("banner"), "展示横幅");
  Press("banner");
  EXPECT_EQ(NewCalls(), std::vector<std::string>{"showBanner"});
  EXPECT_EQ(Label("banner"), "隐藏横幅");

  // This button's label names the language a press would switch to, so it reads "Chinese" once the
  // panel is in English. The banner is showing again after two presses, and its label must keep
  // that state through the switch.
  Press("translation");
  EXPECT_EQ(Label("translation"), "Chinese");
  EXPECT_EQ(Label("banner"), "HIDE BANNER");
  // Only the first entry spells out std::pair. It fixes the element type of the list, and the
  // braced entries after it are converted to that type.
  for (const auto& [button, english] : {std::pair{"gift_exchange", "GIFT EXCHANGE"},
                                        {"show_inters", "SHOW INTERS"},
                                        {"show_splash", "SHOW SPLASH"},
                                        {"show_video", "SHOW VIDEO"},
                                        {"rate", "RATE APP"},
                                        {"show_elect", "SHOW ELECT"}}) {
    EXPECT_EQ(Label(button), english);
  }
  Press("banner");
  EXPECT_EQ(Label("banner"), "SHOW BANNER");
  Press("translation");
  EXPECT_EQ(Label("translation"), "English");
  EXPECT_EQ(Label("banner"), "展示横幅");
  EXPECT_EQ(Label("rate"), "评价");
}

TEST_F(SdkTestPanel, TheBackKeyLeavesOnlyWhereTheSdkSupportsAnExit) {
  for (const bool supported : {false, true}) {
    phone.activity.SetFlag("isSupportExit", supported);
    NewCalls();
    const uint64_t next = world.GetTime().frameCount + 1;
    // The first and last frame are the same, so the key is down for a single frame, the next one
    // to run. The extra steps below would reveal a second question or exit.
    input.HoldKey(engine::Key::Escape, next, next);
    for (int i = 0; i < 3; ++i) world.Step();
    std::vector<std::string> expected{"isSupportExit"};
    if (supported) expected.emplace_back("exit");
    EXPECT_EQ(NewCalls(), expected);
  }
}

TEST_F(SdkTestPanel, AButtonWithoutItsLabelSaysSoAndChangesNothing) {
  std::vector<engine::Text*> labels;
  world.Find("banner")->GetComponentsInChildren(labels);
  // The label goes at once, so the press below already finds the button without it.
  world.DestroyImmediate(&labels.at(0)->Object());
  NewCalls();
  const engine::LogCapture log;
  Press("banner");
  EXPECT_TRUE(log.Contains("banner"));
  // Press runs two frames, yet the failure must be logged only once.
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(NewCalls().empty());
  EXPECT_FALSE(world.FindComponent<example>()->isOn);
  // The language switch skips the label it cannot find and sets the rest.
  Press("translation");
  EXPECT_EQ(Label("rate"), "RATE APP");
}

TEST_F(SdkTestPanel, ThePanelTakesTheSdksMessagesAndIsInNoSceneOfTheGame) {
  const engine::LogCapture log;
  // The message names its receiving object and method as text, so both must match what the panel's
  // scene provides.
  world.Messages().Post("(zqssdk_callback)", "OnPlayVideoSuc", "{\"videoResult\":1}");
  world.Step();
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(ZQSSDKCallback::Instance(world), world.FindComponent<example>());
  for (const char* name : {"Splash", "Main"}) {
    world.LoadSceneNow(name);
    world.Step();
    EXPECT_EQ(world.FindComponent<example>(), nullptr) << name;
  }
}

}  // namespace
}  // namespace quintara
