// The palette keeps every label readable: its ink against each fill it is drawn on, the theme's
// colours included, by the contrast ratio of the web's accessibility guidelines.
#include "game/scenes/main_screens_values.h"

#include <gtest/gtest.h>

#include "game/core/path_palette.h"
#include "game/scenes/main_scene_values.h"

namespace quintara::scene {
namespace {

using quintara::ContrastRatio;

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
  for (const Case& c : cases) EXPECT_GE(ContrastRatio(c.ink, c.fill), READABLE) << c.what;
}

TEST(Palette, InkOnTheAccentIsReadableAtEveryColourOfEveryTheme) {
  for (const ColourVision vision : COLOUR_VISIONS) {
    const engine::Gradient& theme = PaletteFor(vision).theme;
    for (int i = 0; i <= 100; ++i) {
      const float t = static_cast<float>(i) / 100.0f;
      const engine::Color accent = ShadePath(theme.Evaluate(t), engine::Color(1.0f)).accent;
      EXPECT_GE(ContrastRatio(look::INK, accent), READABLE) << static_cast<int>(vision) << " at " << t;
    }
  }
}

}  // namespace
}  // namespace quintara::scene
