// The arc tangent the game's state is worked out with: the same bits on every processor.
#include "engine/core/arc_tangent.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
float FromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Inputs on which arm64's C library answers an ulp away from x86-64's (its atan2f is compiled with
// fused multiply-adds); this one gives x86-64's answer on both, in every quadrant.
TEST(ArcTangent, AnswersAlikeWhereTheProcessorsCLibrariesDiffer) {
  struct Case {
    uint32_t y, x, expected;
  };
  const Case cases[] = {{0x3f074be4, 0x3fa98260, 0x3ec26a0e}, {0xbf0600cc, 0x3ffeb6f6, 0xbe83b228},
                        {0xbe7f62a0, 0x3f7feff8, 0xbe7a569c}, {0x3edea530, 0xbfa33c4e, 0x403407af},
                        {0xbebf9bc0, 0x3f9b46d8, 0xbe9934f1}, {0x3ee178a0, 0x3feba6f4, 0x3e706c2a},
                        {0xbefe01d8, 0x3fa8e2b0, 0xbeb8243f}, {0xbeae99d8, 0x3f953e16, 0xbe91af83}};
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(Atan2(FromBits(c.y), FromBits(c.x))), c.expected) << std::hex << c.y << " " << c.x;
  }
}

TEST(ArcTangent, GivesTheCLibrarysAnswersAtZerosInfinitiesNaNsAndExtremeRatios) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, INF, -INF, NaN, 1e30f, -1e-30f, 1e-40f, 3e38f};
  for (float y : values) {
    for (float x : values) {
      const float ours = Atan2(y, x);
      const float theirs = std::atan2(y, x);
      if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << y << " " << x;
      } else {
        EXPECT_EQ(Bits(ours), Bits(theirs)) << y << " " << x;  // signed zeros included
      }
    }
  }
}

// Within an ulp of the arc tangent in double precision everywhere; on x86-64, whose C library
// builds this same algorithm without fused multiply-adds, the very bits of its atan2f.
TEST(ArcTangent, StaysWithinAnUlpAndKeepsX86sBits) {
  uint32_t state = 12345;
  const auto draw = [&] {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 8.0f;
  };
  int ulpOff = 0, bitsOff = 0;
  for (int i = 0; i < 200000; ++i) {
    const float y = draw() * (i % 7 == 0 ? 1e-3f : 1.0f);
    const float x = draw();
    const float ours = Atan2(y, x);
    const auto exact = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    if (std::abs(static_cast<int64_t>(Bits(ours) & 0x7fffffff) - static_cast<int64_t>(Bits(exact) & 0x7fffffff)) > 1) {
      ++ulpOff;
    }
#if defined(__x86_64__)
    if (Bits(ours) != Bits(std::atan2(y, x))) ++bitsOff;
#endif
  }
  EXPECT_EQ(ulpOff, 0);
  EXPECT_EQ(bitsOff, 0);
}

}  // namespace
}  // namespace engine
