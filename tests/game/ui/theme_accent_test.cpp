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
  engine::Material& theme = *Game().bridgeMaterial;
  const engine::Color before = theme.GetColor();  // shared by every load: put back at the end
  const engine::Image& again = *Find(button::RESTART)->GetComponent<engine::Image>();
  const engine::Image& video = *Find(button::CONTINUE_BY_VIDEO)->GetComponent<engine::Image>();

  theme.SetColor({0.2f, 0.8f, 0.4f, 1.0f});
  UI().ShowGameOverUI();  // shown, it has the colour at once
  UI().ShowContinueLostGameUI();
  EXPECT_EQ(Rgb(again.color), theme.GetColor());
  world.Step();
  EXPECT_LT(again.color.a, 0.5f);  // fading in: the fade's alpha is kept

  theme.SetColor({0.3f, 0.5f, 1.0f, 1.0f});  // the game flow blending to the next colour
  world.Step();
  EXPECT_EQ(Rgb(again.color), theme.GetColor());
  EXPECT_EQ(Rgb(video.color), theme.GetColor());
  Frames(30);
  EXPECT_EQ(again.color.a, 1.0f);

  // The game flow's own change of the theme reaches the image it tints and the accents alike.
  ScoreManager& score = *ScoreManager::Instance(world);
  for (int i = 0; i < 10; ++i) score.AddScore(1);
  Frames(90);
  EXPECT_EQ(video.color, theme.GetColor());
  EXPECT_EQ(again.color, theme.GetColor());
  theme.SetColor(before);
}

}  // namespace
}  // namespace quintara
