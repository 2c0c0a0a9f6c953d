// The palette keeps every label readable: its ink against each fill it is drawn on, the theme's
// colours included, by the contrast ratio of the web's accessibility guidelines.
#include "game/scenes/main_screens_values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/main_scene_values.h"

namespace quintara::scene {
namespace {

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const engine::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What body text needs to be read with ease.
constexpr float READABLE = 4.5f;

TEST(Palette, EveryInkIsReadableOnEveryFillItIsDrawnOn) {
  struct Case {
    const char* what;
    engine::Color ink;
    engine::Color fill;
  };
  const Case cases[] = {
      {"text on a card", look::TEXT, look::CARD},
      {"a caption on a card", look::TEXT_DIM, look::CARD},
      {"text on a dark button", look::TEXT, look::BUTTON},
      {"the countdown on its ring", look::TEXT, look::COUNTDOWN_RING},
      {"ink on the Simple button", look::INK, look::SIMPLE},
      {"ink on the Normal button", look::INK, look::NORMAL},
      {"ink on the Endless button", look::INK, look::ENDLESS},
      {"ink on the price button", look::INK, look::LIGHT_BUTTON},
      {"ink on the accent before the first change", look::INK, look::ACCENT},
  };
  for (const Case& c : cases) EXPECT_GE(Contrast(c.ink, c.fill), READABLE) << c.what;
}

TEST(Palette, InkOnTheAccentIsReadableAtEveryColourOfThePathsTheme) {
  const engine::Gradient theme({THEME.begin(), THEME.end()});
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    EXPECT_GE(Contrast(look::INK, theme.Evaluate(t)), READABLE) << "theme at " << t;
  }
}

}  // namespace
}  // namespace quintara::scene
