// Ambient motion: the back-and-forth phases, a spin on game time whatever the frame rate, a pulse
// that still keeps its rhythm at speed 0, and nothing at all while switched off.
#include "game/ui/animation_script.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/recorder.h"

namespace quintara {
namespace {

using engine::GameObject;
using engine::Vec3;

struct AnimationScriptTest : ::testing::Test {
  engine::World world{engine::testing::TestWorld()};  // 1/60 s frames
  GameObject& object = world.CreateObject("floater");
  AnimationScript& script = object.AddComponent<AnimationScript>();
};

// floatRate 1, floatSpeed 0.1 at 60 frames a second: 6 units forward in the first second, back to
// the start in the second, 6 behind it in the third, back in the fourth, forward again in the fifth;
// along the object's own forward axis.
TEST_F(AnimationScriptTest, TheBackAndForthRunsForwardBackBackForward) {
  object.transform.SetPosition({1, 2, 3});
  object.transform.SetEulerAngles({0, 90, 0});
  const Vec3 start = object.transform.Position();
  const Vec3 forward = object.transform.Forward();
  script.isAnimated = script.isFloating = true;
  script.floatRate = 1.0f;
  script.floatSpeed = 0.1f;

  std::vector<float> atPhaseEnds;
  std::vector<int> phaseFrames;
  int frames = 0;
  bool goingUp = script.goingUp;
  while (atPhaseEnds.size() < 5 && frames < 400) {
    world.Step();
    ++frames;
    if (script.goingUp == goingUp) continue;
    goingUp = script.goingUp;
    const Vec3 moved = object.transform.Position() - start;
    EXPECT_NEAR(glm::length(moved - forward * glm::dot(moved, forward)), 0.0f, 1e-4f);  // along forward only
    atPhaseEnds.push_back(glm::dot(moved, forward));
    phaseFrames.push_back(frames);
    frames = 0;
  }
  const float expected[] = {6, 0, -6, 0, 6};
  ASSERT_EQ(atPhaseEnds.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(atPhaseEnds[i], expected[i], 0.15f);  // one phase is 60 frames, give or take one
    EXPECT_NEAR(phaseFrames[i], 60, 1);
  }
  EXPECT_LT(script.floatSpeed, 0.0f);  // the fifth phase, a forward one, ended with a flip
}

TEST_F(AnimationScriptTest, ASpinTurnsByItsAnglesPerGameSecondWhateverTheFrameRate) {
  for (const float step : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 20.0f}) {
    SCOPED_TRACE(step);
    engine::World w(engine::WorldDesc{.fixedStep = step});
    GameObject& spinner = w.CreateObject("spinner");
    const engine::Quat tilt = engine::EulerToQuat({30, 0, 0});
    spinner.transform.SetRotation(tilt);
    auto& spin = spinner.AddComponent<AnimationScript>();
    spin.isAnimated = spin.isRotating = true;
    spin.rotationAngle = {0, 90, 0};
    spin.rotationSpeed = 2.0f;
    const int frames = static_cast<int>(std::lround(0.5f / step));
    for (int i = 0; i < frames; ++i) w.Step();
    // 180 degrees a second: a quarter turn in half a second, about its own (tilted) vertical axis.
    const engine::Quat expected = tilt * engine::EulerToQuat({0, 90, 0});
    EXPECT_NEAR(std::abs(glm::dot(spinner.transform.Rotation(), expected)), 1.0f, 1e-5f);
  }
}

TEST_F(AnimationScriptTest, APulseApproachesItsTargetAndFlipsEveryRateEvenAtSpeedZero) {
  script.isAnimated = script.isScaling = true;
  script.startScale = Vec3(0.5f);
  script.endScale = Vec3(2.0f);
  script.scaleRate = 0.5f;

  script.scaleSpeed = 6.0f;  // a tenth of the way each 1/60 s frame
  world.Step();
  EXPECT_NEAR(object.transform.LocalScale().x, 1.1f, 1e-5f);

  object.transform.SetLocalScale(Vec3(1.0f));
  script.scaleSpeed = 0.0f;
  script.scaleTimer = 0.0f;
  std::vector<int> flips;
  bool up = script.scalingUp;
  for (int frame = 1; frame <= 125; ++frame) {
    world.Step();
    if (script.scalingUp != up) flips.push_back(frame), up = script.scalingUp;
  }
  EXPECT_EQ(object.transform.LocalScale(), Vec3(1.0f));
  ASSERT_EQ(flips.size(), 4u);
  for (size_t i = 0; i < flips.size(); ++i)
    EXPECT_NEAR(flips[i], 30 * static_cast<int>(i + 1), 1 + static_cast<int>(i));
}

TEST_F(AnimationScriptTest, SwitchedOffNothingChangesAndAMotionOffFreezesItsPhase) {
  object.transform.SetPosition({1, 2, 3});
  script.isRotating = script.isFloating = script.isScaling = true;
  script.rotationAngle = {10, 20, 30};
  script.rotationSpeed = 1.0f;
  script.floatSpeed = 0.1f;
  script.floatRate = 0.2f;
  script.floatTimer = 0.05f;
  script.startScale = Vec3(0.5f);
  script.endScale = Vec3(2.0f);
  script.scaleSpeed = 1.0f;
  script.scaleRate = 0.2f;
  script.scaleTimer = 0.05f;
  const AnimationScript before = script;
  for (int i = 0; i < 100; ++i) world.Step();
  const auto same = [](const AnimationScript& a, const AnimationScript& b) {
    return a.isAnimated == b.isAnimated && a.isRotating == b.isRotating && a.isFloating == b.isFloating &&
           a.isScaling == b.isScaling && a.rotationAngle == b.rotationAngle && a.rotationSpeed == b.rotationSpeed &&
           a.floatSpeed == b.floatSpeed && a.goingUp == b.goingUp && a.floatRate == b.floatRate &&
           a.floatTimer == b.floatTimer && a.startScale == b.startScale && a.endScale == b.endScale &&
           a.scalingUp == b.scalingUp && a.scaleSpeed == b.scaleSpeed && a.scaleRate == b.scaleRate &&
           a.scaleTimer == b.scaleTimer;
  };
  EXPECT_TRUE(same(script, before));
  EXPECT_EQ(object.transform.Position(), Vec3(1, 2, 3));
  EXPECT_EQ(object.transform.LocalRotation(), engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(object.transform.LocalScale(), Vec3(1));

  // On, with the float switched off: the other two move, the float's phase stays where it was.
  script.isAnimated = true;
  script.isFloating = false;
  for (int i = 0; i < 30; ++i) world.Step();
  EXPECT_EQ(script.floatTimer, 0.05f);
  EXPECT_TRUE(script.goingUp);
  EXPECT_EQ(script.floatSpeed, 0.1f);
  EXPECT_EQ(object.transform.Position(), Vec3(1, 2, 3));
  EXPECT_NE(object.transform.LocalScale(), Vec3(1));
  EXPECT_NE(script.scaleTimer, 0.05f);
}

}  // namespace
}  // namespace quintara
