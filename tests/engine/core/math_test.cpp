// Math helpers: ping-pong fold, smoothed approach, gradients, random draws.
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/arc_tangent.h"
#include "engine/core/random.h"

namespace engine {
namespace {

TEST(Math, PingPongFoldsAsATriangleWave) {
  struct Case {
    float x, folded;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 0.5f}, Case{2, 0}, Case{3.25f, 0.75f}}) {
    EXPECT_NEAR(PingPong(c.x, 1.0f), c.folded, 1e-5f) << c.x;
  }
}

TEST(Math, SmoothDampSettlesOnAStillTargetWithoutOvershoot) {
  Vec3 position(0.0f), velocity(0.0f);
  const Vec3 target(10, 0, -4);
  float maxX = 0;
  for (int i = 0; i < 120; ++i) {
    position = SmoothDamp(position, target, velocity, 0.1f, 1.0f / 60.0f);
    maxX = std::max(maxX, position.x);
  }
  EXPECT_NEAR(position.x, 10, 1e-3f);
  EXPECT_NEAR(position.z, -4, 1e-3f);
  EXPECT_LE(maxX, 10.0f + 1e-4f);
}

TEST(Math, GradientSamplesLinearlyAndHoldsItsEnds) {
  const Gradient g({{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 1)}});
  EXPECT_EQ(g.Evaluate(-1), Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 1));
}

// Turns about one or two axes skip the others' work; the result must stay the same bits as the
// full y-x-z product, signed zeros included, or a swing would land a rounding away from before.
TEST(Math, EulerToQuatKeepsTheBitsOfTheFullProduct) {
  const auto full = [](const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::normalize(glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, Vec3(0, 0, 1)));
  };
  const auto expectSameBits = [&](const Vec3& degrees) {
    const Quat a = EulerToQuat(degrees);
    const Quat b = full(degrees);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << degrees.x << " " << degrees.y << " " << degrees.z;
  };
  for (const Vec3& degrees :
       {Vec3(0, 0, 0), Vec3(0, 90, 0), Vec3(0, 359.99f, 0), Vec3(0, 450, 0), Vec3(0, -90, 0), Vec3(-0.0f, 180, -0.0f),
        Vec3(30, 0, 0), Vec3(0, 0, -720), Vec3(12.5f, 270, -0.0f), Vec3(10, 20, 30), Vec3(0, -0.0f, 0), Vec3(0, 180, 0),
        Vec3(0, -180, 0), Vec3(0, 1e-40f, 0), Vec3(0, -1e-40f, 0), Vec3(0, 1e-30f, 0), Vec3(0, 1e30f, 0),
        Vec3(1e-40f, 90, 0), Vec3(0, 90, -1e-40f)}) {
    expectSameBits(degrees);
  }
  // Turns about y alone take a shorter way: every step of a swing lands on the same bits.
  for (float yaw = -720.0f; yaw <= 720.0f; yaw += 0.7331f) expectSameBits(Vec3(0, yaw, 0));
}

// A quaternion whose length rounds to exactly 1 is given back as it is: the bits glm::normalize
// gives, which divides by that length.
TEST(Math, NormalizeKeepsTheBitsOfGlmAndSkipsOnlyUnitLengths) {
  float squared = 1.0f;
  for (int i = 0; i < 64; ++i) squared = std::nextafter(squared, 0.0f);
  for (int i = 0; i < 128; ++i, squared = std::nextafter(squared, 2.0f)) {
    EXPECT_EQ(IsUnitLengthSquared(squared), std::sqrt(squared) == 1.0f) << std::hexfloat << squared;
  }
  const auto expectSameBits = [](const Quat& q) {
    const Quat a = Normalize(q);
    const Quat b = glm::normalize(q);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << q.w << " " << q.x << " " << q.y << " " << q.z;
  };
  for (const Quat& q : {Quat(1, 0, 0, 0), Quat(0, 0, 0, 0), Quat(2, 0, 0, 0), Quat(1e-30f, 0, 0, 0),
                        Quat(0.5f, 0.5f, 0.5f, 0.5f), Quat(-0.0f, 0, -1, 0)}) {
    expectSameBits(q);
  }
  for (float a = -7.0f; a <= 7.0f; a += 0.00731f) {
    expectSameBits(Quat(std::cos(a), 0.0f, std::sin(a), 0.0f));
    expectSameBits(Quat(std::cos(a), 0.3f * std::sin(a), 0.8f * std::sin(a), -0.52f * std::sin(a)));
  }
}

// The read-back takes a shorter way for turns about y alone and for angles within a turn; it must
// give the bits of the full extraction, or a swing would start a rounding away from before.
TEST(Math, QuatToEulerKeepsTheBitsOfTheFullExtraction) {
  const auto fold = [](float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a > 360.0f - 1e-3f || a < 1e-4f) a = 0.0f;
    return a;
  };
  // glm::extractEulerAngleYXZ, spelled out on the arc tangent that answers alike on every processor.
  const auto full = [&](const Quat& q) {
    const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    const float y = Atan2(m[2][0], m[2][2]);
    const float x = Atan2(-m[2][1], std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]));
    const float z = Atan2(std::sin(y) * m[1][2] - std::cos(y) * m[1][0], std::cos(y) * m[0][0] - std::sin(y) * m[0][2]);
    return Vec3(fold(glm::degrees(x)), fold(glm::degrees(y)), fold(glm::degrees(z)));
  };
  const auto expectSameBits = [&](const Quat& q) {
    const Vec3 a = QuatToEuler(q);
    const Vec3 b = full(q);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << q.w << " " << q.x << " " << q.y << " " << q.z;
  };
  for (const Quat& q : {Quat(1, 0, 0, 0), Quat(0, 0, 1, 0), Quat(0, 0, -1, 0), Quat(-1, 0, 0, 0),
                        Quat(1, -0.0f, 0, -0.0f), Quat(0.5f, 0.5f, 0.5f, 0.5f), Quat(0.9f, 0.1f, 0.3f, 0),
                        Quat(0.7f, 0, 0.1f, 0.7f), Quat(1e-20f, 0, 3e-20f, 0), Quat(2e5f, 0, -7e5f, 0)}) {
    expectSameBits(q);
  }
  for (float yaw = -1080.0f; yaw <= 1080.0f; yaw += 0.6173f) {
    const Quat turn = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
    expectSameBits(turn);
    expectSameBits(turn * 3.0f);
    expectSameBits(EulerToQuat({0, yaw, 0}));
    expectSameBits(EulerToQuat({yaw * 0.25f, yaw, -yaw}));
  }
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int x = a.Range(3, 6);
    EXPECT_EQ(x, b.Range(3, 6));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 6);
    sawLow |= x == 3;
    sawHigh |= x == 5;
    const float v = a.Value();
    b.Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
