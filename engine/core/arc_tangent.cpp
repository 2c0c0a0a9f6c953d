// The arc tangent of fdlibm (the float version that glibc builds for x86-64), step for step.
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
#include "engine/core/arc_tangent.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// atan(0.5), atan(1), atan(1.5) and atan(inf), each as a float and the rest of it.
constexpr float ATAN_HI[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
constexpr float ATAN_LO[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
// atan(x) = x - x * (a0 z + a1 z^2 + ...) with z = x^2, on |x| < 7/16.
constexpr float AT[] = {3.3333334327e-01f, -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                        9.0908870101e-02f, -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                        4.9768779427e-02f, -3.6531571299e-02f, 1.6285819933e-02f};
constexpr float PI_OVER_4 = 7.8539818525e-01f;
constexpr float PI_OVER_2 = 1.5707963705e+00f;
constexpr float PI = 3.1415927410e+00f;
constexpr float PI_LO = -8.7422776573e-08f;

int32_t Bits(float v) { return std::bit_cast<int32_t>(v); }

float Atan(float x) {
  const int32_t hx = Bits(x);
  const int32_t ix = hx & 0x7fffffff;
  if (ix >= 0x4c000000) {  // |x| >= 2^25, or NaN
    if (ix > 0x7f800000) return x + x;
    return hx > 0 ? ATAN_HI[3] + ATAN_LO[3] : -ATAN_HI[3] - ATAN_LO[3];
  }
  int id = -1;
  if (ix < 0x3ee00000) {            // |x| < 7/16
    if (ix < 0x31000000) return x;  // |x| < 2^-29: atan(x) rounds to x
  } else {
    x = std::fabs(x);
    if (ix < 0x3f980000) {    // |x| < 19/16
      if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
        id = 0;
        x = (2.0f * x - 1.0f) / (2.0f + x);
      } else {  // 11/16 <= |x| < 19/16
        id = 1;
        x = (x - 1.0f) / (x + 1.0f);
      }
    } else if (ix < 0x401c0000) {  // |x| < 39/16
      id = 2;
      x = (x - 1.5f) / (1.0f + 1.5f * x);
    } else {  // 39/16 <= |x| < 2^25
      id = 3;
      x = -1.0f / x;
    }
  }
  const float z = x * x;
  const float w = z * z;
  // The sum's odd and even terms, each by Horner's rule.
  const float s1 = z * (AT[0] + w * (AT[2] + w * (AT[4] + w * (AT[6] + w * (AT[8] + w * AT[10])))));
  const float s2 = w * (AT[1] + w * (AT[3] + w * (AT[5] + w * (AT[7] + w * AT[9]))));
  if (id < 0) return x - x * (s1 + s2);
  const float r = ATAN_HI[id] - ((x * (s1 + s2) - ATAN_LO[id]) - x);
  return hx < 0 ? -r : r;
}

}  // namespace

float Atan2(float y, float x) {
  const int32_t hx = Bits(x);
  const int32_t ix = hx & 0x7fffffff;
  const int32_t hy = Bits(y);
  const int32_t iy = hy & 0x7fffffff;
  if (ix > 0x7f800000 || iy > 0x7f800000) return x + y;      // a NaN
  if (hx == 0x3f800000) return Atan(y);                      // x = 1
  const int quadrant = ((hy >> 31) & 1) | ((hx >> 30) & 2);  // 2 * sign(x) + sign(y)
  if (iy == 0) {
    switch (quadrant) {
      case 0:
      case 1:
        return y;  // atan(+-0, +anything) = +-0
      case 2:
        return PI;
      default:
        return -PI;
    }
  }
  if (ix == 0) return hy < 0 ? -PI_OVER_2 : PI_OVER_2;
  if (ix == 0x7f800000) {
    if (iy == 0x7f800000) {
      switch (quadrant) {
        case 0:
          return PI_OVER_4;
        case 1:
          return -PI_OVER_4;
        case 2:
          return 3.0f * PI_OVER_4;
        default:
          return -3.0f * PI_OVER_4;
      }
    }
    switch (quadrant) {
      case 0:
        return 0.0f;
      case 1:
        return -0.0f;
      case 2:
        return PI;
      default:
        return -PI;
    }
  }
  if (iy == 0x7f800000) return hy < 0 ? -PI_OVER_2 : PI_OVER_2;

  const int32_t k = (iy - ix) >> 23;  // the difference of the exponents
  float z = 0.0f;
  if (k > 60) {
    z = PI_OVER_2 + 0.5f * PI_LO;  // |y / x| > 2^60
  } else if (hx < 0 && k < -60) {
    z = 0.0f;  // |y| / x < -2^60
  } else {
    z = Atan(std::fabs(y / x));
  }
  switch (quadrant) {
    case 0:
      return z;
    case 1:
      return -z;
    case 2:
      return PI - (z - PI_LO);
    default:
      return (z - PI_LO) - PI;
  }
}

}  // namespace engine
