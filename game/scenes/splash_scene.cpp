// Builds "Splash" the way an editor would have laid it out.
#include "game/scenes/splash_scene.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/path_palette.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/screen_blocks.h"
#include "game/settings/player_settings.h"
#include "game/texts/texts.h"
#include "game/ui/caption.h"
#include "game/ui/contrast_ink.h"
#include "game/ui/splash.h"

namespace quintara::scene {
namespace {

using engine::GameObject;

// The picture is the colour the path starts in, so the game seems to come out of it. Fading it
// lets the sky colour of "Main" through; the title, dark on the bright picture, turns light as the
// sky shows through, so it reads all the way and ends as the start menu's white title on the sky.
const engine::Color TITLE_DARK = SKY_COLOR;
const engine::Color TITLE_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float TITLE_FONT_SIZE = 128.0f;
constexpr float TITLE_HEIGHT = 180.0f;
constexpr float TITLE_ABOVE_CENTRE = 60.0f;  // a little above the middle, where the eye goes first

}  // namespace

void BuildSplashScene(engine::World& world) {
  world.CreateObject("Main Camera").AddComponent<engine::Camera>().clearColor = SKY_COLOR;

  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& picture = Widget(world, canvas, "SplashImage", FullScreen());
  auto& image = picture.AddComponent<engine::Image>();
  image.color = PaletteFor(PlayerSettings::Of(world).Vision()).theme.Keys().front().color;
  image.raycastTarget = false;

  GameObject& title =
      Widget(world, picture, "Title", At({0.0f, TITLE_ABOVE_CENTRE}, {engine::Canvas::REFERENCE_WIDTH, TITLE_HEIGHT}));
  auto& titleText = title.AddComponent<engine::Text>();
  titleText.text = Localized(world, TextId::GAME_NAME);
  title.AddComponent<Caption>(TextId::GAME_NAME, TITLE_FONT_SIZE);
  titleText.fontSize = TITLE_FONT_SIZE;
  titleText.color = TITLE_DARK;
  auto& ink = title.AddComponent<ContrastInk>();
  ink.backdrop = &image;
  ink.beneath = SKY_COLOR;
  ink.dark = TITLE_DARK;
  ink.light = TITLE_LIGHT;

  world.CreateObject("Splash").AddComponent<Splash>().splash = &picture;
}

}  // namespace quintara::scene
