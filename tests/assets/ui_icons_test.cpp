// The game's icons: the screens show exactly these, each is in assets/ui, read by the game's own
// reader, drawn inside its square at small and large sizes, and white wherever it is meant to take
// the colour of the image that shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/world_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/scenes/scenes.h"
#include "game/scenes/shop_scene.h"
#include "game/scenes/splash_scene.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/sdl/asset_folder.h"
#include "platform/sdl/svg_sprite_source.h"

namespace quintara {
namespace {

const std::set<std::string> ICONS = {"back",      "calendar",  "gem",  "lock",    "sound_on", "sound_off", "music_on",
                                     "music_off", "character", "gift", "restart", "video",    "trophy",    "sunburst",
                                     "close",     "play",      "gear", "minus",   "plus"};
// The one icon with colours of its own: the gem looks the same wherever it is shown.
constexpr const char* COLOURED = "gem";

void CollectSprites(const engine::GameObject& object, std::set<std::string>& out) {
  if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && !image->sprite.empty()) {
    out.insert(image->sprite);
  }
  for (const engine::GameObject* child : object.transform.Children()) CollectSprites(*child, out);
}

// Every sprite an image of the scene names, hidden screens included.
std::set<std::string> SpritesOf(const char* sceneName) {
  platform::DesktopPlatform phone;
  engine::World world(engine::WorldDesc{.seed = 1, .fixedStep = 1.0f / 60.0f});
  engine::SetPlatformServices(world, phone.Services());
  scene::RegisterScenes(world);
  world.LoadSceneNow(sceneName);
  std::vector<engine::Canvas*> canvases;
  world.FindComponents(canvases);
  std::set<std::string> sprites;
  for (const engine::Canvas* canvas : canvases) CollectSprites(canvas->Object(), sprites);
  return sprites;
}

TEST(UiIcons, TheScreensShowEveryIconAndNoPictureThatIsMissing) {
  std::set<std::string> shown = SpritesOf("Main");
  shown.merge(SpritesOf(scene::SPLASH));
  shown.merge(SpritesOf(scene::SHOP));
  EXPECT_EQ(shown, ICONS);
  for (const std::string& name : ICONS) {
    EXPECT_TRUE(std::filesystem::exists(platform::FindAssetFolder() / "ui" / (name + ".svg"))) << name;
  }
}

TEST(UiIcons, EachIsASquareDrawnInsideItsBoxAndWhiteWhereItTakesItsColour) {
  platform::SvgSpriteSource source(platform::FindAssetFolder() / "ui");
  engine::SpriteBitmap bitmap;
  for (const std::string& name : ICONS) {
    SCOPED_TRACE(name);
    float aspect = 0.0f;
    ASSERT_TRUE(source.Aspect(name, aspect));
    EXPECT_EQ(aspect, 1.0f);
    for (const int size : {24, 96, 256}) {
      ASSERT_TRUE(source.Rasterise(name, {size, size}, bitmap)) << size;
      ASSERT_EQ(bitmap.size, glm::ivec2(size));
      int inked = 0;
      int edgeInk = 0;
      int tinted = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          const uint8_t* p = &bitmap.rgba[static_cast<size_t>(y * size + x) * 4];
          if (p[3] < 8) continue;
          ++inked;
          if (x == 0 || y == 0 || x == size - 1 || y == size - 1) ++edgeInk;
          if (p[0] < 250 || p[1] < 250 || p[2] < 250) ++tinted;
        }
      }
      EXPECT_GT(inked, size * size / 10) << size;  // a picture, not a speck
      EXPECT_EQ(edgeInk, 0) << size << ": it touches the edge of its box, so a part of it may be cut off";
      if (name != COLOURED) {
        EXPECT_EQ(tinted, 0) << size << ": not white, so an image's colour cannot tint it";
      }
    }
  }
}

}  // namespace
}  // namespace quintara
