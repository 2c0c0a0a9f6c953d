// The path keeps its bridges, its planes and the ball apart by luminance at every colour of every
// theme, for every character and as every kind of colour vision sees it; each vision's palette
// keeps its themes and its gems apart for that vision; the game draws the path in those shades.
#include "game/core/path_palette.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "game/characters/character_manager.h"
#include "game/settings/player_settings.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {

using testing::MainScene;

constexpr int GRADIENT_POINTS = 101;

// Every character's ball as the game shows it from above, by name.
std::vector<std::pair<std::string, engine::Color>> Balls(MainScene& scene) {
  std::vector<std::pair<std::string, engine::Color>> balls;
  for (const engine::ObjectRef& character : CharacterManager::Instance(scene.world)->characters) {
    const engine::MaterialPtr m = character->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    balls.emplace_back(character->Name(), SeenFromAbove(m->GetColor(), m->Emission(), scene.Game().topLight));
  }
  return balls;
}

float Luminance(const engine::Color& c, ColourVision seenBy) { return RelativeLuminance(SimulateVision(c, seenBy)); }

TEST_F(MainScene, BridgesPlanesAndTheBallKeepThreeToOneEverywhereAlongEveryThemeForEveryCharacterAndVision) {
  const auto balls = Balls(*this);
  ASSERT_EQ(balls.size(), 9u);
  for (const ColourVision palette : COLOUR_VISIONS) {
    for (int i = 0; i < GRADIENT_POINTS; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(GRADIENT_POINTS - 1);
      const engine::Color theme = PaletteFor(palette).theme.Evaluate(t);
      for (const auto& [name, ball] : balls) {
        const PathShades shades = ShadePath(theme, ball);
        for (const ColourVision seenBy : COLOUR_VISIONS) {
          const float plane = Luminance(shades.plane, seenBy);
          const float bridge = Luminance(shades.bridge, seenBy);
          const float seenBall = Luminance(ball, seenBy);
          const auto where = ::testing::Message() << "palette " << static_cast<int>(palette) << " at " << t << ", "
                                                  << name << ", seen by " << static_cast<int>(seenBy);
          EXPECT_GE(ContrastRatio(plane, bridge), MIN_CONTRAST) << "bridge on plane, " << where;
          EXPECT_GE(ContrastRatio(seenBall, plane), MIN_CONTRAST) << "ball on plane, " << where;
          EXPECT_GE(ContrastRatio(seenBall, bridge), MIN_CONTRAST) << "ball on bridge, " << where;
        }
      }
    }
  }
}

// The path as it was drawn before the shades: planes of grey lit with the theme glowing over
// them, bridges of the theme itself: nowhere along the theme do the bridges keep 3:1 on the planes.
TEST_F(MainScene, ThePathInTheThemesOwnColoursLosesItsBridges) {
  const float topLight = Game().topLight;
  int lost = 0;
  for (int i = 0; i < GRADIENT_POINTS; ++i) {
    const engine::Color theme = PaletteFor(ColourVision::Typical).theme.Evaluate(i / 100.0f);
    const engine::Color plane = SeenFromAbove({0.18f, 0.18f, 0.22f, 1.0f}, theme, topLight);
    const engine::Color bridge = SeenFromAbove(theme, {0.0f, 0.0f, 0.0f, 1.0f}, topLight);
    if (ContrastRatio(plane, bridge) < MIN_CONTRAST) ++lost;
  }
  EXPECT_EQ(lost, GRADIENT_POINTS);
}

// CIELAB's a* and b* of a colour as `vision` sees it: its hue and colourfulness, luminance aside
// (the shades set that).
std::pair<float, float> Chroma(const engine::Color& c, ColourVision vision) {
  const engine::Color s = SimulateVision(c, vision);
  const float r = ToLinear(s.r), g = ToLinear(s.g), b = ToLinear(s.b);
  const auto f = [](float v) { return v > 0.008856f ? std::cbrt(v) : 7.787f * v + 16.0f / 116.0f; };
  const float fx = f((0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f);
  const float fy = f(0.2126f * r + 0.7152f * g + 0.0722f * b);
  const float fz = f((0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f);
  return {500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// The least chroma distance between two of the palette's theme keys and its gem, as `vision` sees them.
float Closest(const VisionPalette& palette, ColourVision vision) {
  std::vector<engine::Color> colours;
  for (const engine::Gradient::Key& key : palette.theme.Keys()) colours.push_back(key.color);
  colours.push_back(palette.gem);
  float closest = 1e9f;
  for (size_t i = 0; i < colours.size(); ++i) {
    for (size_t j = i + 1; j < colours.size(); ++j) {
      const auto [a1, b1] = Chroma(colours[i], vision);
      const auto [a2, b2] = Chroma(colours[j], vision);
      closest = std::min(closest, std::hypot(a1 - a2, b1 - b2));
    }
  }
  return closest;
}

TEST(VisionPalettes, KeepTheThemesAndTheGemsApartForTheVisionTheyAreFor) {
  constexpr float APART = 30.0f;  // CIELAB units of chroma
  for (const ColourVision vision : COLOUR_VISIONS) {
    EXPECT_GE(Closest(PaletteFor(vision), vision), APART) << static_cast<int>(vision);
    if (vision != ColourVision::Typical) {
      EXPECT_LT(Closest(PaletteFor(ColourVision::Typical), vision), APART)
          << "the game's own colours run together for " << static_cast<int>(vision);
    }
  }
}

TEST_F(MainScene, ChoosingAColourVisionRepaintsThePathAndTheGemsInItsPaletteAtOnce) {
  PlayerSettings::Of(world).SetVision(ColourVision::Tritanopia);
  const VisionPalette& palette = PaletteFor(ColourVision::Tritanopia);
  EXPECT_EQ(Game().gradient.Keys().size(), palette.theme.Keys().size());
  EXPECT_EQ(Game().currentColor, palette.theme.Evaluate(0.0f));
  EXPECT_EQ(Game().gemMaterial->GetColor(), palette.gem);
  const engine::MaterialPtr ball = CharacterManager::Instance(world)->GetCurrentCharacterMaterial();
  const PathShades shades =
      ShadePath(Game().currentColor, SeenFromAbove(ball->GetColor(), ball->Emission(), Game().topLight));
  const engine::Color seenBridge =
      SeenFromAbove(Game().bridgeMaterial->GetColor(), Game().bridgeMaterial->Emission(), Game().topLight);
  for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(seenBridge[channel], shades.bridge[channel], 1e-5f);
  PlayerSettings::Of(world).SetVision(ColourVision::Typical);  // the materials are every world's
}

}  // namespace
}  // namespace quintara
