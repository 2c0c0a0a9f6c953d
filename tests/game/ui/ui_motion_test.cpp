// The screens' poses: where each one is at the start, the middle and the end of its state.
#include "game/ui/ui_motion.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/settings/player_settings.h"
#include "tests/support/recorder.h"

namespace quintara::motion {
namespace {

struct MotionTest : ::testing::Test {
  engine::World world{engine::testing::TestWorld()};  // 1/60 s frames
  engine::GameObject& panel = world.CreateObject("panel");

  float Scale() const { return panel.transform.LocalScale().x; }
};

TEST_F(MotionTest, APunchRisesToItsPeakInTheFirstQuarterAndSettlesBackToOne) {
  const engine::Animator::Apply punch = Punch(panel, 1.3f);
  struct Case {
    float t;
    float scale;
  };
  for (const Case c : {Case{0.0f, 1.0f}, Case{0.25f, 1.3f}, Case{1.0f, 1.0f}}) {
    punch(c.t);
    EXPECT_NEAR(Scale(), c.scale, 1e-5f) << "t " << c.t;
  }
  float last = 1.0f;
  for (float t = 0.05f; t <= 0.25f; t += 0.05f) {
    punch(t);
    EXPECT_GT(Scale(), last) << "t " << t;
    last = Scale();
  }
  punch(0.6f);
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_LT(Scale(), 1.3f);
}

TEST_F(MotionTest, ABreathKeepsRealTimeThroughAStateRestartedEveryFrame) {
  auto& animator = panel.AddComponent<engine::Animator>();
  animator.AddState("Due", Breathe(panel, 0.1f, 1.0f), 1.0f, true);
  animator.AddTransition("Due", "activate", "Due");  // the trigger set every frame restarts the state
  for (int frame = 1; frame <= 30; ++frame) {
    animator.SetTrigger("activate");
    world.Step();
  }
  EXPECT_NEAR(Scale(), 1.1f, 1e-3f);  // half a period of real time: the top of the breath
  world.GetTime().timeScale = 0.0f;   // a stopped game does not stop a menu's breath
  for (int frame = 0; frame < 30; ++frame) world.Step();
  EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
}

TEST_F(MotionTest, AFadeInBringsEveryGraphicToItsOwnAlphaEachTimeItPlaysEvenInsideAnother) {
  auto& image = panel.AddComponent<engine::Image>();
  image.color = {0.1f, 0.2f, 0.3f, 0.6f};
  engine::GameObject& inner = world.CreateObject("inner", &panel);
  auto& label = inner.AddComponent<engine::Text>();
  const engine::Animator::Apply fade = FadeIn(panel, 0.9f);
  const engine::Animator::Apply innerFade = FadeIn(inner, 0.5f);
  fade(0.2f);
  innerFade(0.0f);  // begun while the outer one is under way: still ends at the label's own alpha
  innerFade(1.0f);
  EXPECT_EQ(label.color.a, 1.0f);
  for (int play = 0; play < 2; ++play) {
    fade(0.0f);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(label.color.a, 0.0f);
    EXPECT_NEAR(Scale(), 0.9f, 1e-5f);
    fade(0.5f);
    EXPECT_GT(image.color.a, 0.3f);  // eased out: past half way at half time
    EXPECT_LT(image.color.a, 0.6f);
    fade(1.0f);
    EXPECT_EQ(image.color.a, 0.6f);
    EXPECT_EQ(label.color.a, 1.0f);
    EXPECT_EQ(image.color.r, 0.1f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f);
  }
}

TEST_F(MotionTest, ABurstFlaresOutAndFadesAwayAndWithReducedMotionIsSpentAtOnce) {
  auto& image = panel.AddComponent<engine::Image>();
  image.color.a = 0.8f;
  const engine::Animator::Apply burst = Burst(panel, 0.3f, 1.2f);
  burst(0.0f);
  EXPECT_NEAR(Scale(), 0.3f, 1e-5f);
  EXPECT_EQ(image.color.a, 0.8f);
  burst(0.5f);
  EXPECT_GT(Scale(), 0.75f);  // eased out: past half way at half time
  EXPECT_GT(image.color.a, 0.0f);
  EXPECT_LT(image.color.a, 0.8f);

  PlayerSettings::Of(world).SetReducedMotion(true);
  for (const float t : {0.0f, 0.5f}) {
    burst(t);
    EXPECT_NEAR(Scale(), 1.2f, 1e-5f) << t;
    EXPECT_EQ(image.color.a, 0.0f) << t;
  }
}

TEST_F(MotionTest, ATurnAndARestAndAPoseWhoseObjectHasGone) {
  Turn(panel, 1.0f)(0.25f);
  EXPECT_NEAR(panel.transform.LocalEulerAngles().z, 270.0f, 1e-3f);  // a quarter clockwise
  panel.transform.SetLocalScale({2, 2, 1});
  Rest(panel)(0.0f);
  EXPECT_NEAR(panel.transform.LocalEulerAngles().z, 0.0f, 1e-3f);
  EXPECT_EQ(Scale(), 1.0f);

  const engine::Animator::Apply poses[] = {Punch(panel, 1.2f),       Breathe(panel, 0.1f, 1.0f), FadeIn(panel, 0.9f),
                                           Burst(panel, 0.3f, 1.2f), Turn(panel, 1.0f),          Rest(panel)};
  world.DestroyImmediate(&panel);
  for (const auto& pose : poses) pose(0.5f);
}

}  // namespace
}  // namespace quintara::motion
