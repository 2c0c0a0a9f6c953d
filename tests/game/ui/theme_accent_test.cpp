// The screens' main actions take the path's theme colour as it changes, keeping their own alpha.
#include "game/ui/theme_accent.h"

#include "engine/ui/image.h"
#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {
using testing::MainScreens;
namespace button = scene::button;

engine::Color Rgb(const engine::Color& c) { return {c.r, c.g, c.b, 1.0f}; }

TEST_F(MainScreens, TheMainActionsTakeThePathsColourAsItChangesAndKeepTheirOwnAlpha) {
  GameManager& game = Game();
  const engine::Image& again = *Find(button::RESTART)->GetComponent<engine::Image>();
  const engine::Image& video = *Find(button::CONTINUE_BY_VIDEO)->GetComponent<engine::Image>();
  UI().ShowGameOverUI();  // shown, it has the colour at once
  UI().ShowContinueLostGameUI();
  EXPECT_EQ(Rgb(again.color), game.AccentColor());
  world.Step();
  EXPECT_LT(again.color.a, 0.5f);  // fading in: the fade's alpha is kept

  // The game flow's change of the theme, blended over a second, reaches the image it tints and
  // the accents alike, as it goes.
  const engine::Color before = game.AccentColor();
  game.gradient = engine::Gradient({{0.0f, {0.3f, 0.5f, 1.0f, 1.0f}}});
  ScoreManager& score = *ScoreManager::Instance(world);
  for (int i = 0; i < 10; ++i) score.AddScore(1);
  Frames(20);
  EXPECT_NE(game.AccentColor(), before);
  EXPECT_EQ(Rgb(again.color), game.AccentColor());
  EXPECT_EQ(Rgb(video.color), game.AccentColor());
  Frames(70);
  EXPECT_EQ(again.color.a, 1.0f);
  EXPECT_EQ(again.color, game.AccentColor());
  EXPECT_EQ(video.color, game.AccentColor());
}

}  // namespace
}  // namespace quintara
