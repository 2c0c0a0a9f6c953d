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
float Exact(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
int64_t UlpsApart(float a, float b) {
  return std::abs(static_cast<int64_t>(Bits(a) & 0x7fffffff) - static_cast<int64_t>(Bits(b) & 0x7fffffff));
}
constexpr uint64_t X86_FINGERPRINT = 2200929035280398748ull;  // glibc 2.36, x86-64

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

// Zeros, infinities and NaNs have answers every C library gives alike, signed zeros included; the
// extreme finite ratios are within an ulp of the exact arc tangent.
TEST(ArcTangent, GivesTheCLibrarysAnswersAtZerosInfinitiesAndNaNsAndHoldsAtExtremeRatios) {
  constexpr float INF = std::numeric_limits<float>::infinity();
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, INF, -INF, NaN, 1e30f, -1e-30f, 1e-40f, 3e38f};
  const auto special = [](float v) { return v == 0.0f || !std::isfinite(v); };
  for (float y : values) {
    for (float x : values) {
      const float ours = Atan2(y, x);
      const float theirs = std::atan2(y, x);
      if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << y << " " << x;
      } else if (special(y) || special(x)) {
        EXPECT_EQ(Bits(ours), Bits(theirs)) << y << " " << x;
      } else {
        EXPECT_LE(UlpsApart(ours, Exact(y, x)), 1) << y << " " << x;
      }
    }
  }
}

// Within an ulp of the arc tangent in double precision everywhere, and the very bits of x86-64's
// atan2f as glibc 2.36 builds it (without fused multiply-adds), which the game's recorded runs were
// played with: held as a fingerprint of 200,000 answers, since a newer C library may round its own
// answers differently (glibc 2.41's are correctly rounded).
TEST(ArcTangent, StaysWithinAnUlpAndKeepsTheBitsOfX86sCLibrary) {
  uint32_t state = 12345;
  const auto draw = [&] {
    state = state * 1664525u + 1013904223u;
    return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * 8.0f;
  };
  int ulpOff = 0;
  uint64_t fingerprint = 14695981039346656037ull;  // FNV-1a over the answers' bits
  for (int i = 0; i < 200000; ++i) {
    const float y = draw() * (i % 7 == 0 ? 1e-3f : 1.0f);
    const float x = draw();
    const float ours = Atan2(y, x);
    if (UlpsApart(ours, Exact(y, x)) > 1) ++ulpOff;
    fingerprint = (fingerprint ^ Bits(ours)) * 1099511628211ull;
  }
  EXPECT_EQ(ulpOff, 0);
  EXPECT_EQ(fingerprint, X86_FINGERPRINT);
}

}  // namespace
}  // namespace engine
