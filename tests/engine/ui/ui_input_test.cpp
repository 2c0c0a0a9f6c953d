// UI input: what the pointer hits, when a button clicks, and that taps on the UI are marked.
#include "engine/ui/ui_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::MakeRect;

// Pointer states given frame by frame, for presses that move.
class PointerSteps final : public InputSource {
 public:
  enum Phase { Down, Held, Up };
  void Add(Phase phase, Vec2 position) { steps_.push_back({phase, position}); }
  void Sample(InputState& state, World& /*world*/) override {
    if (steps_.empty()) return;
    const auto [phase, position] = steps_.front();
    steps_.pop_front();
    state.pointerDown = phase == Down;
    state.pointerHeld = phase != Up;
    state.pointerUp = phase == Up;
    state.pointerPosition = position;
  }

 private:
  std::deque<std::pair<Phase, Vec2>> steps_;
};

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
