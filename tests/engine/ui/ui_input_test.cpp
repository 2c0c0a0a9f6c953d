// UI input: what the pointer hits, when a button clicks, and that taps on the UI are marked.
#include "engine/ui/ui_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/pointer_steps.h"
#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::MakeRect;

using testing::PointerSteps;

constexpr Vec2 CENTRE{360, 640};
constexpr Vec2 AWAY{100, 100};

struct UiInputTest : testing::UiTest {
  ScriptedInput taps;
  PointerSteps steps;
  Button& button = MakeButton("button", root);
  int clicks = 0;

  UiInputTest() {
    world.GetInput().AddSource(&taps);
    world.GetInput().AddSource(&steps);
    world.SetUiInputHandler(UiInput{});
    button.onClick.AddListener([this] { ++clicks; });
  }
  Button& MakeButton(std::string name, GameObject& parent) {
    RectTransform& r = MakeRect(world, std::move(name), parent, {.size = {200, 100}});
    r.Object().AddComponent<Image>();
    return r.Object().AddComponent<Button>();
  }
  // Runs a tap (down, then up next frame); true when the UI held the pointer on both frames.
  bool Tap(Vec2 at) {
    taps.TapNextFrame(at);
    world.Step();
    const bool overOnDown = world.GetInput().PointerOverUI();
    world.Step();
    return overOnDown && world.GetInput().PointerOverUI();
  }
};

TEST_F(UiInputTest, ATapOnAButtonIsOverTheUiAndClicksOnceOnRelease) {
  taps.TapNextFrame(CENTRE + Vec2(90, 40));  // inside the 200 x 100 rect, near its corner
  world.Step();
  EXPECT_TRUE(world.GetInput().PointerOverUI());
  EXPECT_EQ(clicks, 0);
  world.Step();
  EXPECT_EQ(clicks, 1);
  world.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(world.GetInput().PointerOverUI());  // nothing pressed: nothing under the pointer

  EXPECT_FALSE(Tap(AWAY));
  EXPECT_EQ(clicks, 1);

  button.onClick.RemoveAllListeners();
  EXPECT_EQ(button.onClick.Count(), 0u);
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, OnlyAPressAndReleaseOnTheSameButtonClick) {
  Button& other = MakeButton("other", root);
  other.Object().GetComponent<RectTransform>()->anchoredPosition = {0, 300};
  const Vec2 onOther = CENTRE - Vec2(0, 300);

  steps.Add(PointerSteps::Down, CENTRE);
  steps.Add(PointerSteps::Held, AWAY);
  steps.Add(PointerSteps::Up, AWAY);  // left the button
  steps.Add(PointerSteps::Down, AWAY);
  steps.Add(PointerSteps::Up, CENTRE);  // came onto it
  steps.Add(PointerSteps::Down, CENTRE);
  steps.Add(PointerSteps::Up, onOther);  // released on another button
  steps.Add(PointerSteps::Down, CENTRE);
  steps.Add(PointerSteps::Held, AWAY);
  steps.Add(PointerSteps::Up, CENTRE);  // left and came back: still the button pressed
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_EQ(clicks, 1);
}

// Sets its object's scale every frame, as a pulsing animation does.
struct Pulse final : ComponentOf<Pulse> {
  float scale = 2.0f;
  void Update() override { GetTransform().SetLocalScale({scale, scale, 1}); }
};

TEST_F(UiInputTest, APressedButtonLooksPressedWhileTheFingerIsOnItAndEasesBack) {
  const Color pressed{0.5f, 0.5f, 0.5f, 1.0f};
  button.pressedColor = pressed;
  button.pressedScale = 0.9f;
  const Image& image = *button.Object().GetComponent<Image>();
  const auto scale = [&] { return button.GetTransform().LocalScale().x; };
  const int releaseFrames = static_cast<int>(std::ceil(Button::PRESS_RELEASE * 60.0f));

  steps.Add(PointerSteps::Down, CENTRE);
  world.Step();
  EXPECT_EQ(image.DrawColor(), pressed);
  EXPECT_FLOAT_EQ(scale(), 0.9f);
  steps.Add(PointerSteps::Held, AWAY);  // slid off: the look goes, halfway after half the time
  for (int i = 0; i < releaseFrames / 2; ++i) world.Step();
  EXPECT_GT(scale(), 0.9f);
  EXPECT_LT(scale(), 1.0f);
  for (int i = 0; i < releaseFrames; ++i) world.Step();
  EXPECT_EQ(image.DrawColor(), button.normalColor);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  steps.Add(PointerSteps::Held, CENTRE);  // came back on while still down
  world.Step();
  EXPECT_FLOAT_EQ(scale(), 0.9f);
  steps.Add(PointerSteps::Up, CENTRE);
  world.Step();
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i <= releaseFrames; ++i) world.Step();
  EXPECT_FLOAT_EQ(scale(), 1.0f);

  // A tap within one frame shows too; the shrink rides on a scale an animation sets each frame.
  Pulse& pulse = button.Object().AddComponent<Pulse>();
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_FLOAT_EQ(scale(), 2.0f * 0.9f);
  pulse.scale = 3.0f;
  for (int i = 0; i <= releaseFrames; ++i) world.Step();
  EXPECT_FLOAT_EQ(scale(), 3.0f);
  EXPECT_EQ(image.DrawColor(), button.normalColor);
}

TEST_F(UiInputTest, TheShrinkOfAPressNeverLetsGoOfTheFingerNearTheButtonsEdge) {
  button.pressedScale = 0.8f;
  const Vec2 nearEdge = CENTRE + Vec2(95, 0);  // inside the 200-wide button, outside it shrunk
  const auto press = [&] {
    steps.Add(PointerSteps::Down, nearEdge);
    for (int held = 0; held < 5; ++held) steps.Add(PointerSteps::Held, nearEdge);
    steps.Add(PointerSteps::Up, nearEdge);
    for (int frame = 0; frame < 7; ++frame) world.Step();
  };
  press();
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 0.8f);  // held pressed to the end
  EXPECT_EQ(clicks, 1);

  // Another target over that edge takes the release, as it would without the shrink.
  MakeRect(world, "cover", root, {.size = {20, 20}, .position = {95, 0}}).Object().AddComponent<Image>();
  press();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, AButtonHiddenByItsOwnClickComesBackUnpressedAndANonInteractableOneNeverLooksPressed) {
  button.pressedScale = 0.8f;
  button.onClick.AddListener([this] { button.Object().SetActive(false); });
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
  button.Object().SetActive(true);
  world.Step();
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(button.Object().GetComponent<Image>()->DrawColor(), button.normalColor);

  button.interactable = false;
  steps.Add(PointerSteps::Down, CENTRE);
  world.Step();
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(button.Object().GetComponent<Image>()->DrawColor(), button.disabledColor);
}

TEST_F(UiInputTest, APressThatBeganBeforeTheButtonCouldTakeItNeverClicksIt) {
  // A late tap at a fall: the finger went down on the game, the screen came up under it, and the
  // release lands on one of its buttons.
  struct Case {
    const char* name;
    std::function<void()> before;  // the state when the press begins
    std::function<void()> appear;  // while the pointer is held
  };
  const Case cases[] = {
      {"shown under the finger", [&] { button.Object().SetActive(false); }, [&] { button.Object().SetActive(true); }},
      {"made interactable", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
      {"one screen replaced by another", [&] {},
       [&] {
         button.Object().SetActive(false);
         MakeButton("next", root).onClick.AddListener([this] { ++clicks; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    steps.Add(PointerSteps::Down, CENTRE);
    world.Step();
    c.appear();
    steps.Add(PointerSteps::Held, CENTRE);
    steps.Add(PointerSteps::Up, CENTRE);
    world.Step();
    world.Step();
    EXPECT_TRUE(world.GetInput().PointerOverUI());  // the release is the UI's, not a game tap
    EXPECT_EQ(clicks, 0);
  }
  // The next tap is a whole one on the button now on top.
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
}

// A button that spends arms itself each time it is shown: a press that begins before then never
// clicks, even when its release comes after; the first one after does.
TEST_F(UiInputTest, AnArmingButtonTakesNoPressUntilItHasBeenShownItsTime) {
  button.armSeconds = 0.4f;
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    button.Object().SetActive(false);
    world.Step();
    button.Object().SetActive(true);
    const double at = world.GetTime().unscaledTime;
    while (world.GetTime().unscaledTime - at < 0.3) {
      EXPECT_TRUE(Tap(CENTRE));  // the UI's all the same, never a game tap
      EXPECT_FALSE(button.TakesPresses());
    }
    // Down while it arms, up once it has.
    steps.Add(PointerSteps::Down, CENTRE);
    world.Step();
    while (world.GetTime().unscaledTime - at < 0.45) {
      steps.Add(PointerSteps::Held, CENTRE);
      world.Step();
    }
    steps.Add(PointerSteps::Up, CENTRE);
    world.Step();
    EXPECT_EQ(clicks, shown);
    EXPECT_TRUE(button.TakesPresses());
    EXPECT_TRUE(Tap(CENTRE));
    EXPECT_EQ(clicks, shown + 1);
  }
}

TEST_F(UiInputTest, InactiveDisabledAndNonInteractableButtons) {
  button.Object().SetActive(false);
  EXPECT_FALSE(Tap(CENTRE));
  EXPECT_EQ(clicks, 0);

  button.Object().SetActive(true);
  button.interactable = false;
  EXPECT_TRUE(Tap(CENTRE));  // still catches the tap, so the game does not get it
  EXPECT_EQ(clicks, 0);

  button.interactable = true;
  button.SetEnabled(false);
  EXPECT_TRUE(Tap(CENTRE));  // its image still catches it
  EXPECT_EQ(clicks, 0);
  button.SetEnabled(true);
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TheTopmostTargetTakesTheTap) {
  // A label inside the button does not block it; an icon inside it passes the tap up to it.
  RectTransform& label = MakeRect(world, "label", button.Object(), {.size = {200, 100}});
  label.Object().AddComponent<Text>().text = "Play";
  MakeRect(world, "icon", button.Object(), {.size = {50, 50}}).Object().AddComponent<Image>();
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);

  // A later sibling lies on top; one that is not a raycast target lets the tap through.
  Image& cover = MakeRect(world, "cover", root, {.size = {400, 400}}).Object().AddComponent<Image>();
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
  cover.raycastTarget = false;
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 2);

  // A canvas of higher sort order is on top whatever the creation order.
  Canvas& overlay = world.CreateObject("overlay").AddComponent<Canvas>();
  MakeRect(world, "blocker", overlay.Object(), {.size = {400, 400}}).Object().AddComponent<Image>();
  overlay.sortOrder = -1;
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 3);
  overlay.sortOrder = 1;
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiInputTest, TheHitAreaFollowsTheButtonsScale) {
  const Vec2 outsideUnscaled = CENTRE + Vec2(150, 0);
  EXPECT_FALSE(Tap(outsideUnscaled));
  button.GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(Tap(outsideUnscaled));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, AThrowingListenerIsLoggedAndTheOthersRunUntilOneDestroysTheButton) {
  LogCapture log;
  button.onClick.AddListener([] { throw std::runtime_error("listener broke"); });
  button.onClick.AddListener([this] {
    ++clicks;
    world.DestroyImmediate(&button.Object());  // its listeners go with it, this one's rest still runs
    ++clicks;
  });
  button.onClick.AddListener([this] { clicks += 100; });
  button.onClick.AddListener({});
  EXPECT_EQ(log.ErrorCount(), 1);  // the empty listener
  EXPECT_EQ(button.onClick.Count(), 4u);
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(log.Contains("Button click listener failed: listener broke"));
  EXPECT_EQ(world.Find("button"), nullptr);
}

TEST_F(UiInputTest, ListenersAddedOrRemovedDuringAClickCountFromTheNextOneAndCopiesHaveNone) {
  int added = 0;
  bool changed = false;
  button.onClick.AddListener([&] {
    if (std::exchange(changed, true)) return;
    button.onClick.RemoveAllListeners();  // itself included: its rest still runs
    button.onClick.AddListener([&] { ++added; });
  });
  button.onClick.AddListener([this] { clicks += 100; });  // removed before its turn
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(added, 0);
  EXPECT_TRUE(Tap(CENTRE));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(added, 1);

  // Listeners belong to whoever added them to the original.
  const Button& copy = *world.Instantiate(button.Object(), &root).GetComponent<Button>();
  EXPECT_EQ(copy.onClick.Count(), 0u);
}

}  // namespace
}  // namespace engine
