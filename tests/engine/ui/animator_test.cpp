// Animator: entry state, trigger transitions, triggers that wait, loops, exits, misuse, restarts.
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include "tests/support/recorder.h"

namespace engine {
namespace {

struct AnimatorTest : ::testing::Test {
  World world{testing::TestWorld()};  // 1/60 s frames
  Animator& animator = world.CreateObject("panel").AddComponent<Animator>();
  std::string lastState;
  float lastT = -1.0f;

  AnimatorTest() {
    AddRecordedState("Hidden", 0.5f, false);
    AddRecordedState("Show", 1.0f, false);
    AddRecordedState("Idle", 1.0f, true);
    animator.AddTransition("Hidden", "show", "Show");
    animator.AddTransition("Show", "hide", "Hidden");
    animator.AddTransition("Idle", "hide", "Hidden");
    animator.AddExitTransition("Show", "Idle");
    animator.AddAnyStateTransition("reset", "Hidden");
  }
  void AddRecordedState(const std::string& name, float duration, bool loop) {
    animator.AddState(
        name, [this, name](float t) { lastState = name, lastT = t; }, duration, loop);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesThatPlayOnGameTime) {
  EXPECT_EQ(animator.CurrentStateName(), "Hidden");
  animator.SetTrigger("show");
  Frames(1);
  EXPECT_EQ(lastState, "Show");
  EXPECT_FLOAT_EQ(lastT, 0.0f);
  Frames(30);
  EXPECT_NEAR(lastT, 0.5f, 1e-4f);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
  world.GetTime().timeScale = 0.0f;
  Frames(10);
  EXPECT_NEAR(lastT, 0.5f, 1e-4f);
  world.GetTime().timeScale = 1.0f;

  // Show ends and runs on into the looping Idle, leaving its last pose first.
  Frames(31);
  EXPECT_TRUE(animator.IsInState("Idle"));
  Frames(75);
  EXPECT_NEAR(lastT, 0.25f, 1e-3f);
  EXPECT_NEAR(animator.NormalizedTime(), 1.25f, 1e-3f);

  animator.SetTrigger("reset");  // from any state
  Frames(1);
  EXPECT_EQ(lastState, "Hidden");
  Frames(60);
  EXPECT_FLOAT_EQ(lastT, 1.0f);  // a one-shot holds its end
  EXPECT_TRUE(animator.IsInState("Hidden"));
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatUsesItUnlessReset) {
  animator.SetTrigger("hide");  // Hidden has no "hide" transition
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Hidden"));
  animator.SetTrigger("show");
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Show"));
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Hidden"));  // the waiting "hide" fired

  animator.SetTrigger("hide");
  animator.SetTrigger("show");
  animator.ResetTrigger("hide");
  Frames(2);
  EXPECT_TRUE(animator.IsInState("Show"));
}

TEST_F(AnimatorTest, PlayJumpsAndReactivationStartsOverInTheEntryState) {
  animator.Play("Idle");
  Frames(20);
  EXPECT_EQ(lastState, "Idle");
  animator.SetTrigger("show");  // waits: Idle has no "show"
  animator.Object().SetActive(false);
  lastState.clear();
  animator.Object().SetActive(true);
  EXPECT_EQ(lastState, "Hidden");  // posed at once, before any frame draws it
  EXPECT_FLOAT_EQ(lastT, 0.0f);
  Frames(1);
  EXPECT_EQ(lastState, "Hidden");
  EXPECT_FLOAT_EQ(lastT, 0.0f);
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Hidden"));  // the trigger went with the restart
}

TEST_F(AnimatorTest, EvaluateShowsThePoseOfThePresentTimeWithoutAdvancing) {
  Frames(15);
  animator.Play("Show");
  lastT = -1.0f;
  animator.Evaluate();
  EXPECT_EQ(lastState, "Show");
  EXPECT_EQ(lastT, 0.0f);
  Frames(31);
  animator.Evaluate();
  animator.Evaluate();
  EXPECT_NEAR(lastT, 0.5f, 1e-4f);
  EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
  LogCapture log;
  animator.SetTrigger("nope");
  animator.Play("Nowhere");
  animator.AddTransition("Hidden", "go", "Nowhere");
  animator.AddTransition("Nowhere", "go", "Show");
  animator.AddExitTransition("Idle", "Hidden");  // a loop never ends
  AddRecordedState("Show", 2.0f, false);
  animator.AddState("Negative", {}, -1.0f, false);
  EXPECT_EQ(log.ErrorCount(), 7);
  animator.SetTrigger("go");  // never made, so unknown too
  EXPECT_EQ(log.ErrorCount(), 8);
  Frames(2);
  EXPECT_TRUE(animator.IsInState("Hidden"));
  animator.Play("Negative");  // a state with no apply function and no duration is fine
  Frames(1);
  EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

}  // namespace
}  // namespace engine
