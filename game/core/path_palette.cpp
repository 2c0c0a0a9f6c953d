// Palettes by colour vision, and the shading of the path around the ball's luminance.
//
// Three luminances 3:1 apart need the whole range of the screen (21:1 at most), so where the ball
// sits decides the rest: a light ball has bridges below it and planes below those, a dark one has
// planes above it and bridges above those, one in the middle has dark planes and light bridges.
// The step between each is the larger of what there is room for and a margin over 3:1; what the
// margin leaves lifts dark planes off black. A kind of colour vision changes the luminance of
// coloured shades, so each shade is then desaturated, a tenth at a time, until the three keep 3:1
// as every kind of vision sees them.
#include "game/core/path_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace quintara {
namespace {

using engine::Color;

// The game's own theme runs one way round the colour wheel, orange to violet, clear of the gems'
// pink. The others keep each theme and the gems apart for that vision.
const std::array<VisionPalette, 4> PALETTES = {{
    {engine::Gradient({{0.0f, {1.00f, 0.55f, 0.20f, 1.0f}},
                       {0.25f, {0.95f, 0.80f, 0.20f, 1.0f}},
                       {0.5f, {0.30f, 0.85f, 0.45f, 1.0f}},
                       {0.75f, {0.20f, 0.70f, 0.95f, 1.0f}},
                       {1.0f, {0.55f, 0.45f, 1.00f, 1.0f}}}),
     {1.0f, 0.16f, 0.58f, 1.0f},
     {0.42f, 0.02f, 0.2f, 1.0f}},
    // Deuteranopia: yellow, brown, slate, blue; the gems a deep blue.
    {engine::Gradient({{0.0f, {1.00f, 1.00f, 0.00f, 1.0f}},
                       {1.0f / 3.0f, {0.63f, 0.47f, 0.25f, 1.0f}},
                       {2.0f / 3.0f, {0.24f, 0.31f, 0.39f, 1.0f}},
                       {1.0f, {0.21f, 0.56f, 0.99f, 1.0f}}}),
     {0.0f, 0.0f, 1.0f, 1.0f},
     {0.0f, 0.0f, 0.42f, 1.0f}},
    // Protanopia: yellow, olive, grey-teal, sky; the gems a deep blue.
    {engine::Gradient({{0.0f, {1.00f, 1.00f, 0.25f, 1.0f}},
                       {1.0f / 3.0f, {0.12f, 0.38f, 0.00f, 1.0f}},
                       {2.0f / 3.0f, {0.53f, 0.67f, 0.69f, 1.0f}},
                       {1.0f, {0.39f, 0.58f, 1.00f, 1.0f}}}),
     {0.0f, 0.0f, 0.98f, 1.0f},
     {0.0f, 0.0f, 0.41f, 1.0f}},
    // Tritanopia: yellow, magenta, violet, green; the gems red.
    {engine::Gradient({{0.0f, {0.92f, 0.80f, 0.00f, 1.0f}},
                       {1.0f / 3.0f, {1.00f, 0.00f, 0.85f, 1.0f}},
                       {2.0f / 3.0f, {0.39f, 0.00f, 1.00f, 1.0f}},
                       {1.0f, {0.03f, 1.00f, 0.09f, 1.0f}}}),
     {0.91f, 0.0f, 0.0f, 1.0f},
     {0.38f, 0.0f, 0.0f, 1.0f}},
}};

constexpr float STEP = 3.4f;   // between the three, where there is room
constexpr float KEPT = 3.05f;  // what every kind of vision must still see
constexpr float ACCENT_LUMINANCE = 0.3f;

// Luminance + 0.05: the contrast ratio is the quotient of two of these.
constexpr float DARKEST = 0.05f;
constexpr float LIGHTEST = 1.05f;

struct Linear {
  float r, g, b;
};

Linear ToLinear(const Color& c) { return {quintara::ToLinear(c.r), quintara::ToLinear(c.g), quintara::ToLinear(c.b)}; }
Color ToColor(const Linear& l) { return {ToSrgb(l.r), ToSrgb(l.g), ToSrgb(l.b), 1.0f}; }
float LuminanceOf(const Linear& l) { return 0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b; }

// The hue of `hue` at relative luminance `target`: darkened towards black or lightened towards white.
Color AtLuminance(const Color& hue, float target) {
  Linear l = ToLinear(hue);
  float y = LuminanceOf(l);
  if (y <= 0.0f) l = {1.0f, 1.0f, 1.0f}, y = 1.0f;
  target = std::clamp(target, 0.0f, 1.0f);
  if (target <= y) {
    const float k = target / y;
    return ToColor({l.r * k, l.g * k, l.b * k});
  }
  const float m = (target - y) / (1.0f - y);
  return ToColor({l.r + m * (1.0f - l.r), l.g + m * (1.0f - l.g), l.b + m * (1.0f - l.b)});
}

// `share` of the way to the grey of the same luminance.
Color Desaturated(const Color& c, float share) {
  const Linear l = ToLinear(c);
  const float y = LuminanceOf(l);
  return ToColor({y + (l.r - y) * (1.0f - share), y + (l.g - y) * (1.0f - share), y + (l.b - y) * (1.0f - share)});
}

// The least contrast of the three pairs, over every kind of vision.
float WorstContrast(const Color& plane, const Color& bridge, const Color& ball) {
  float worst = LIGHTEST / DARKEST;
  for (const ColourVision vision : COLOUR_VISIONS) {
    const float p = RelativeLuminance(SimulateVision(plane, vision));
    const float b = RelativeLuminance(SimulateVision(bridge, vision));
    const float c = RelativeLuminance(SimulateVision(ball, vision));
    worst = std::min({worst, ContrastRatio(p, b), ContrastRatio(p, c), ContrastRatio(b, c)});
  }
  return worst;
}

}  // namespace

const VisionPalette& PaletteFor(ColourVision vision) {
  const auto at = static_cast<size_t>(vision);
  return PALETTES[at < PALETTES.size() ? at : 0];
}

Color SeenFromAbove(const Color& color, const Color& emission, float topLight) {
  return {std::min(color.r * topLight + emission.r, 1.0f), std::min(color.g * topLight + emission.g, 1.0f),
          std::min(color.b * topLight + emission.b, 1.0f), 1.0f};
}

PathShades ShadePath(const Color& theme, const Color& ball) {
  float lowest = LIGHTEST;
  float highest = DARKEST;
  for (const ColourVision vision : COLOUR_VISIONS) {
    const float y = RelativeLuminance(SimulateVision(ball, vision)) + DARKEST;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  const float above = std::sqrt(lowest / DARKEST);                       // the ball lightest
  const float below = std::sqrt(LIGHTEST / highest);                     // the ball darkest
  const float between = std::min(lowest / DARKEST, LIGHTEST / highest);  // the ball in the middle
  float plane = 0.0f;
  float bridge = 0.0f;
  if (above >= below && above >= between) {
    const float step = std::min(above, STEP);
    bridge = lowest / step;
    plane = bridge / step;
  } else if (below >= between) {
    const float step = std::min(below, STEP);
    plane = highest * step;
    bridge = plane * step;
  } else {
    const float step = std::min(between, STEP);
    plane = lowest / step;
    bridge = highest * step;
  }
  const Color planeShade = AtLuminance(theme, plane - DARKEST);
  const Color bridgeShade = AtLuminance(theme, bridge - DARKEST);
  PathShades shades{.accent =
                        RelativeLuminance(theme) >= ACCENT_LUMINANCE ? theme : AtLuminance(theme, ACCENT_LUMINANCE)};
  shades.accent.a = 1.0f;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const float share = static_cast<float>(tenth) / 10.0f;
    shades.plane = Desaturated(planeShade, share);
    shades.bridge = Desaturated(bridgeShade, share);
    if (WorstContrast(shades.plane, shades.bridge, ball) >= KEPT) break;
  }
  return shades;
}

}  // namespace quintara
