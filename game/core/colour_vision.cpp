// The simulation matrices work on linear RGB; colours come and go in sRGB.
#include "game/core/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace quintara {
namespace {

using Matrix = float[3][3];

// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr Matrix PROTANOPIA = {
    {0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}};
// Each row makes one output channel from linear red, green and blue. A row sums to about 1
// (0.367322 + 0.860646 - 0.227968 = 1), so white and greys stay as they are.
constexpr Matrix DEUTERANOPIA = {
    {0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}};
constexpr Matrix TRITANOPIA = {
    {1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}};

// Null means no simulation: for Typical, and for a number outside the enum.
const Matrix* MatrixOf(ColourVision vision) {
  switch (vision) {
    case ColourVision::Deuteranopia:
      return &DEUTERANOPIA;
    case ColourVision::Protanopia:
      return &PROTANOPIA;
    case ColourVision::Tritanopia:
      return &TRITANOPIA;
    case ColourVision::Typical:
      break;
  }
  return nullptr;
}

}  // namespace

// The clamp keeps the base of the power positive. 0.5 in sRGB comes out as about 0.214.
float ToLinear(float srgb) {
  const float c = std::clamp(srgb, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The clamp matters after a matrix: pure red under TRITANOPIA gives 1.2555 red and -0.0784 green,
// which become 1 and 0.
float ToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

engine::Color SimulateVision(const engine::Color& color, ColourVision vision) {
  const Matrix* m = MatrixOf(vision);
  // Returned untouched, so no rounding from the trip through linear light creeps in.
  if (m == nullptr) return color;
  const float in[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
  float out[3];
  for (int row = 0; row < 3; ++row) {
    out[row] = ToSrgb((*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2]);
  }
  return {out[0], out[1], out[2], color.a};
}

float RelativeLuminance(const engine::Color& color) {
  return 0.2126f * ToLinear(color.r) + 0.7152f * ToLinear(color.g) + 0.0722f * ToLinear(color.b);
}

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, equal
// luminances give 1.
float ContrastRatio(float luminanceA, float luminanceB) {
  return (std::max(luminanceA, luminanceB) + 0.05f) / (std::min(luminanceA, luminanceB) + 0.05f);
}

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
  return ContrastRatio(RelativeLuminance(a), RelativeLuminance(b));
}

}  // namespace quintara
