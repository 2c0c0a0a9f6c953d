// UI tween shorthands: the ease each form uses, exact landing, one completion, quiet ends when the
// element goes, and the log lines of elements without the component.
#include "game/ui/ui_tween.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/recorder.h"
#include "tests/support/stamped_log.h"

namespace quintara::UIExtension {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::testing::StampedContains;

// Runs each UITween form on one element that has a RectTransform and an Image, in a world stepped
// by hand. A test starts a tween, moves time on with Frames and reads the result from the
// component; Count supplies the callback that raises completions. Thirty frames are half a second,
// so a one-second tween is half done after thirty and finished after sixty. Googletest builds the
// fixture anew for each test, but the cases of the table share one element and one counter and
// must reset them.
struct UITweenTest : ::testing::Test {
  // Declared before the references below, which are bound to objects this world makes; members are
  // initialised in the order they are declared.
  engine::World world{engine::testing::TestWorld()};  // 1/60 s frames
  GameObject& element = world.CreateObject("element");
  engine::RectTransform& rect = element.AddComponent<engine::RectTransform>();
  engine::Image& image = element.AddComponent<engine::Image>();
  int completions = 0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  UITween::Callback Count() {
    return [this] { ++completions; };
  }
  float TurnZ() const { return element.transform.LocalEulerAngles().z; }
};

// Each form over one second: where it stands at half time (the ease it uses), and that it lands on
// the target exactly with its callback called once.
TEST_F(UITweenTest, EachFormEasesAsItShouldLandsExactlyAndCompletesOnce) {
  struct Case {
    const char* what;
    std::function<void(UITweenTest&)> start;
    std::function<float(UITweenTest&)> value;
    // Half-time values follow from the ease. On the way from 0 to 100 a quadratic ease-out stands
    // at 1 - 0.5 * 0.5 = 0.75, so 75; constant speed gives 50 and InQuad 0.5 * 0.5, so 25. Fading
    // from 1 to 0.1 leaves 1 - 0.9 * 0.75 = 0.325.
    float atHalf, atEnd;
    bool completes;
    bool readBack = false;  // an angle read back from a quaternion: near, not equal
  };
  const Case cases[] = {
      {"UIMove of an object, default ease",
       [](UITweenTest& t) {
         UITween::UIMove(t.element, {-245.98f, 100}, 1.0f);
       },
       [](UITweenTest& t) { return t.rect.anchoredPosition.y; }, 75.0f, 100.0f, false},
      {"UIMove of a rect, default ease",
       [](UITweenTest& t) {
         UITween::UIMove(t.rect, {100, 22.0f}, 1.0f);
       },
       [](UITweenTest& t) { return t.rect.anchoredPosition.x; }, 75.0f, 100.0f, false},
      {"UIMove with a callback: constant speed",
       [](UITweenTest& t) {
         UITween::UIMove(t.rect, {100, 0}, 1.0f, t.Count());
       },
       [](UITweenTest& t) { return t.rect.anchoredPosition.x; }, 50.0f, 100.0f, true},
      {"UIMove with a callback and an ease",
       [](UITweenTest& t) {
         UITween::UIMove(t.rect, {100, 0}, 1.0f, t.Count(), engine::Ease::InQuad);
       },
       [](UITweenTest& t) { return t.rect.anchoredPosition.x; }, 25.0f, 100.0f, true},
      {"AlphaFade of an image", [](UITweenTest& t) { UITween::AlphaFade(t.image, 0.1f, 1.0f, t.Count()); },
       [](UITweenTest& t) { return t.image.color.a; }, 1.0f - 0.9f * 0.75f, 0.1f, true},
      {"AlphaFade of an object", [](UITweenTest& t) { UITween::AlphaFade(t.element, 0.0f, 1.0f); },
       [](UITweenTest& t) { return t.image.color.a; }, 0.25f, 0.0f, false},
      {"AlphaFade of a rect", [](UITweenTest& t) { UITween::AlphaFade(t.rect, 0.0f, 1.0f); },
       [](UITweenTest& t) { return t.image.color.a; }, 0.25f, 0.0f, false},
      // 450 names the orientation of 90: a quarter turn, circular in-out (half way at half time).
      {"UIRotation the short way",
       [](UITweenTest& t) {
         // Easing the plain number towards 450 would show 225 at half time; 45 proves that the
         // turn goes to the orientation instead.
         UITween::UIRotation(t.element, {0, 0, 450}, 1.0f, t.Count());
       },
       [](UITweenTest& t) { return t.TurnZ(); }, 45.0f, 90.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected half-time values assume a start at position 0, alpha 1 and angle 0, and the
    // case before has moved some of these.
    rect.anchoredPosition = {0, 0};
    image.color.a = 1.0f;
    element.transform.SetLocalEulerAngles({0, 0, 0});
    completions = 0;
    c.start(*this);
    Frames(30);
    EXPECT_NEAR(c.value(*this), c.atHalf, 1e-3f);
    EXPECT_EQ(completions, 0);
    Frames(30);
    if (c.readBack) {
      EXPECT_NEAR(c.value(*this), c.atEnd, 1e-3f);
    } else {
      // Exact equality: the last step has to leave the target itself, not an interpolation that
      // rounding puts just beside it.
      EXPECT_EQ(c.value(*this), c.atEnd);
    }
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    // Half a second beyond the end, so a callback called again on a later frame would be counted.
    Frames(30);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
  }
}

TEST_F(UITweenTest, RotationQuarterWayFollowsTheCircularEase) {
  UITween::UIRotation(element, {0, 0, 90}, 1.0f);
  Frames(15);
  // Half time cannot tell this ease from constant speed, as both give 45. At a quarter it gives (1
  // - sqrt(1 - 0.25)) / 2 = 0.067, about 6 degrees, where constant speed gives 22.5.
  EXPECT_NEAR(TurnZ(), 90.0f * engine::EvaluateEase(engine::Ease::InOutCirc, 0.25f), 1e-2f);
}

TEST_F(UITweenTest, AnElementDestroyedMidTweenEndsItQuietly) {
  engine::LogCapture log;
  UITween::UIMove(rect, {100, 0}, 1.0f, Count());
  UITween::AlphaFade(image, 0.0f, 1.0f, Count());
  const engine::TweenHandle turn = UITween::UIRotation(element, {0, 0, 90}, 1.0f, Count());
  Frames(20);
  EXPECT_TRUE(turn.IsRunning());
  world.Destroy(&element);
  // Twenty frames had run, so sixty more go well past the second at which the callbacks would have
  // been due.
  Frames(60);
  EXPECT_FALSE(turn.IsRunning());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UITweenTest, ElementsWithoutTheComponentAreNamedInOneLineAndNotTweened) {
  GameObject& bare = world.CreateObject("bare");
  engine::LogCapture log;
  EXPECT_FALSE(UITween::UIMove(bare, {1, 1}, 1.0f).IsRunning());
  UITween::AlphaFade(bare, 0.0f, 1.0f);
  // This object has a rect but no image: the rect form looks for the image on the rect's own
  // object and names that object in the log.
  UITween::AlphaFade(world.CreateObject("frame").AddComponent<engine::RectTransform>(), 0.0f, 1.0f);
  EXPECT_FALSE(UITween::UIRotation(bare, {0, 0, 90}, 1.0f, Count()).IsRunning());
  EXPECT_TRUE(StampedContains(log, "\"bare\" has no RectTransform component; not moved"));
  EXPECT_TRUE(StampedContains(log, "\"bare\" has no Image component; nothing faded"));
  EXPECT_TRUE(StampedContains(log, "\"frame\" has no Image component; nothing faded"));
  EXPECT_TRUE(StampedContains(log, "\"bare\" has no RectTransform component; not rotated"));
  // One line for each of the four calls, and none added by the frames that follow.
  EXPECT_EQ(log.ErrorCount(), 4);
  Frames(70);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(bare.transform.LocalEulerAngles(), Vec3(0));
}

}  // namespace
}  // namespace quintara::UIExtension
