// Tweens: eases at half time, one completion, quiet ends when the target goes, shortest rotation.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

// Checks the ease curves alone, then tweens that move, fade and rotate objects of a small world. A
// tween only advances when the world steps, so tests start one, run a number of 1/60 s frames and
// compare the target with the eased value. The fixture's completion counter shows whether
// callbacks ran once, late or not at all. Handles are used after their tweens have ended, too,
// where they must do nothing.
TEST(Ease, CurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
  struct Case {
    Ease ease;
    float atQuarter, atHalf;
  };
  // At a quarter, InQuad gives 0.25 * 0.25 = 0.0625 and OutQuad 1 - 0.75 * 0.75 = 0.4375. OutBack
  // passes 1 before it settles, hence 1.0877 at half time.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},         {Ease::InQuad, 0.0625f, 0.25f},       {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutCirc, 0.0669873f, 0.5f}, {Ease::OutBack, 0.8174f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.atQuarter, 1e-4f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    EXPECT_NEAR(EvaluateEase(c.ease, 2.0f), 1.0f, 1e-6f);  // clamped
  }
}

struct TweenTest : ::testing::Test {
  World world{testing::TestWorld()};  // 1/60 s frames
  // The component belongs to the world, which is therefore declared first; the reference is good
  // while its object lives.
  RectTransform& rect = world.CreateObject("panel").AddComponent<RectTransform>();
  int completions = 0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // The callback holds this fixture's address and adds to the shared counter, so several tweens in
  // one test are counted together.
  std::function<void()> CountCompletion() {
    return [this] { ++completions; };
  }
};

TEST_F(TweenTest, EachEaseIsWhereItShouldBeAtHalfTime) {
  for (const Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutCirc, Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    rect.anchoredPosition = {0, 0};
    tween::MoveAnchored(rect, {100, -200}, 1.0f, ease);
    Frames(30);
    // The curve is checked on its own above, so it can supply the expected point here: OutBack
    // puts x at about 108.77, beyond the target of 100.
    const float k = EvaluateEase(ease, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition.x, 100 * k, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, -200 * k, 1e-3f);
    Frames(30);
    EXPECT_EQ(rect.anchoredPosition, Vec2(100, -200));
  }
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndGameTimeDrivesIt) {
  rect.anchoredPosition = {50, 0};
  tween::MoveAnchoredY(rect, 100, 2.0f);
  world.GetTime().timeScale = 0.5f;
  Frames(120);  // one second of game time
  // One of two seconds is half time, where OutQuad gives 0.75, so y is 75. At full time scale the
  // tween would already be at 100.
  EXPECT_NEAR(rect.anchoredPosition.y, 75.0f, 1e-3f);
  EXPECT_EQ(rect.anchoredPosition.x, 50.0f);
}

TEST_F(TweenTest, CompletionIsCalledOnceAtTheEndAndMayStartTheNextTween) {
  // Declared outside the callback so that the handle of the tween started in there can be checked
  // afterwards.
  TweenHandle second;
  TweenHandle first = tween::MoveAnchored(rect, {10, 0}, 0.5f, Ease::Linear).OnComplete([&] {
    ++completions;
    EXPECT_EQ(rect.anchoredPosition, Vec2(10, 0));
    second = tween::MoveAnchored(rect, {10, 10}, 0.5f, Ease::Linear).OnComplete(CountCompletion());
  });
  EXPECT_TRUE(first.IsRunning());
  // 0.5 s is 30 frames: after 29 the callback must not have run, and the next frame ends the
  // tween.
  Frames(29);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  // Twice the length of the second tween, so a completion that repeated would show in the count.
  Frames(60);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(rect.anchoredPosition, Vec2(10, 10));
  first.OnComplete(CountCompletion());  // over: ignored
  first.Cancel();
  Frames(2);
  EXPECT_EQ(completions, 2);

  // A zero-length tween finishes in the next frame, so a callback set after starting it is in time.
  tween::MoveAnchored(rect, {0, 0}, 0.0f).OnComplete(CountCompletion());
  Frames(1);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(rect.anchoredPosition, Vec2(0, 0));
}

TEST_F(TweenTest, CancelledDestroyedOrDeactivatedTargetsEndQuietly) {
  TweenHandle cancelled = tween::MoveAnchored(rect, {100, 0}, 1.0f, Ease::Linear).OnComplete(CountCompletion());
  Frames(15);
  cancelled.Cancel();
  const Vec2 heldAt = rect.anchoredPosition;
  Frames(60);
  EXPECT_EQ(rect.anchoredPosition, heldAt);
  EXPECT_FALSE(cancelled.IsRunning());

  TweenHandle stopped = tween::MoveAnchored(rect, {0, 0}, 1.0f).OnComplete(CountCompletion());
  Frames(10);
  // Deactivating ends the tween for good; switching the object back on in the same frame must not
  // revive it.
  rect.Object().SetActive(false);
  rect.Object().SetActive(true);
  Frames(60);
  EXPECT_FALSE(stopped.IsRunning());
  EXPECT_NE(rect.anchoredPosition, Vec2(0, 0));  // stopped where it was, not resumed

  Image& image = world.CreateObject("fader").AddComponent<Image>();
  TweenHandle gone = tween::Alpha(image, 0.0f, 1.0f).OnComplete(CountCompletion());
  Frames(10);
  // The image is not touched after this, but the handle outlives its target and must still accept
  // calls.
  world.Destroy(&image.Object());
  Frames(60);
  EXPECT_FALSE(gone.IsRunning());
  gone.OnComplete(CountCompletion());
  gone.Cancel();
  // Covers all three endings so far: cancelled, deactivated and destroyed.
  EXPECT_EQ(completions, 0);

  LogCapture log;
  rect.Object().SetActive(false);
  // An inactive target is refused at the start: one error is logged and the handle is never
  // running.
  TweenHandle never = tween::MoveAnchored(rect, {5, 5}, 1.0f).OnComplete(CountCompletion());
  EXPECT_FALSE(never.IsRunning());
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(TweenTest, AlphaFadesImagesAndTextsWithinZeroToOne) {
  Text& label = world.CreateObject("label").AddComponent<Text>();
  label.color = {1, 1, 1, 0};
  // OutBack reaches about 1.0877 at half time, which would be an alpha above 1.
  tween::Alpha(label, 1.0f, 1.0f, Ease::OutBack);
  Frames(30);
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);  // the overshoot is held at 1
  Frames(30);
  EXPECT_EQ(label.color, Color(1, 1, 1, 1));
}

// Eased blends round on the way; the last step must still write the target itself, not a value a
// hair away that a later equality test or a threshold would miss.
TEST_F(TweenTest, EveryKindLandsExactlyOnItsTarget) {
  Image& image = world.CreateObject("fader").AddComponent<Image>();
  for (const Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCirc, Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    rect.anchoredPosition = {-245.98f, 0.3f};
    image.color.a = 0.7f;
    tween::MoveAnchoredY(rect, 22.0f, 0.5f, ease);
    tween::Alpha(image, 0.1f, 0.5f, ease);
    // 0.5 s is 30 frames; the extra one leaves room for rounding in the summed frame times.
    Frames(31);
    EXPECT_EQ(rect.anchoredPosition.y, 22.0f);
    EXPECT_EQ(image.color.a, 0.1f);

    rect.anchoredPosition = {0.3f, -245.98f};
    tween::MoveAnchored(rect, {0.1f, 22.0f}, 0.5f, ease);
    Frames(31);
    EXPECT_EQ(rect.anchoredPosition, Vec2(0.1f, 22.0f));
  }
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  struct Case {
    float from, to, atQuarter, atHalf;
  };
  // From 350 to 10 is 20 degrees upwards, so a quarter is 355 and half is 360, read as 0. From 90
  // to 810 is two full turns to the same angle, so nothing moves.
  for (const Case& c : {Case{350, 10, 355, 0}, Case{10, 350, 5, 0}, Case{0, 180, 45, 90}, Case{90, 90 + 720, 90, 90}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
    rect.GetTransform().SetLocalEulerAngles({0, 0, c.from});
    tween::RotateLocal(rect, {0, 0, c.to}, 1.0f, Ease::Linear);
    Frames(15);
    EXPECT_NEAR(rect.GetTransform().LocalEulerAngles().z, c.atQuarter, 1e-2f);
    Frames(15);
    EXPECT_NEAR(rect.GetTransform().LocalEulerAngles().z, c.atHalf, 1e-2f);
    Frames(30);
    EXPECT_NEAR(rect.GetTransform().LocalEulerAngles().z, NormalizeAngle(c.to), 1e-2f);
  }
}

// Degrees between two orientations, whichever sign their quaternions carry.
float DegreesApart(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle, hence the doubling. Rounding can lift it just
  // above 1, where acos would give NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST_F(TweenTest, RotationTurnsBetweenOrientationsAlongTheShortestArc) {
  struct Case {
    Vec3 from, to;
    std::optional<Vec3> atHalf;
  };
  // Different Euler angles can name one orientation, so the results are compared as quaternions.
  // The last case has no simple midpoint and is checked by distances alone.
  const Case cases[] = {
      {{100, 0, 0}, {0, 0, 0}, Vec3(50, 0, 0)},        // (100, 0, 0) reads back as (80, 180, 180)
      {{0, 0, 0}, {80, 180, 180}, Vec3(50, 0, 0)},     // the same orientation as (100, 0, 0)
      {{100, 0, 0}, {80, 180, 180}, Vec3(100, 0, 0)},  // already there
      {{0, 0, 0}, {180, 0, 0}, Vec3(90, 0, 0)},        // a half turn about x goes the positive way
      {{0, 0, 0}, {0, -180, 0}, Vec3(0, 90, 0)},      {{30, 200, 10}, {350, 20, 170}, std::nullopt},
  };
  Transform& transform = rect.GetTransform();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    transform.SetLocalEulerAngles(c.from);
    const Quat from = transform.LocalRotation();
    const Quat to = EulerToQuat(c.to);
    // A point on the shortest arc splits this angle in two, so its distances to both ends add up
    // to it; a detour makes the sum larger.
    const float apart = DegreesApart(from, to);
    tween::RotateLocal(rect, c.to, 1.0f, Ease::Linear);
    for (int frame = 1; frame <= 60; ++frame) {
      world.Step();
      const Quat now = transform.LocalRotation();
      // On the arc: never further from either end than the ends are from each other.
      EXPECT_NEAR(DegreesApart(from, now) + DegreesApart(now, to), apart, 0.1f) << "frame " << frame;
      if (frame == 30) {
        EXPECT_NEAR(DegreesApart(from, now), apart / 2, 0.1f);
        // A half turn has more than one shortest arc, and the distances fit them all. Only the
        // midpoint tells which way it went: 0 to 180 about x must pass 90.
        if (c.atHalf) {
          EXPECT_LT(DegreesApart(now, EulerToQuat(*c.atHalf)), 0.1f);
        }
      }
    }
    EXPECT_LT(DegreesApart(transform.LocalRotation(), to), 0.1f);
  }
}

TEST_F(TweenTest, ANegativeDurationIsLoggedAndEndsAtOnce) {
  LogCapture log;
  tween::MoveAnchored(rect, {1, 1}, -3.0f).OnComplete(CountCompletion());
  EXPECT_EQ(log.ErrorCount(), 1);
  // Like a zero-length tween, it completes in the next frame and still writes its target.
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(rect.anchoredPosition, Vec2(1, 1));
}

}  // namespace
}  // namespace engine
