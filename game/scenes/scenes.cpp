// The game's scenes by name.
#include "game/scenes/scenes.h"

#include "game/scenes/main_scene.h"
#include "game/scenes/pause_screen.h"
#include "game/scenes/sdk_test_scene.h"
#include "game/scenes/shop_scene.h"
#include "game/scenes/splash_scene.h"

namespace quintara::scene {
namespace {

// Every scene carries the pause screen: the app can be sent away in any of them, and a player
// coming back must see why the game waits for a tap.
void Register(engine::World& world, const char* name, void (*build)(engine::World&)) {
  world.RegisterScene(name, [build](engine::World& w) {
    build(w);
    AddPauseScreen(w);
  });
}

struct SceneEntry {
  const char* name;
  void (*build)(engine::World&);
};

constexpr SceneEntry SCENES[] = {
    {SPLASH, BuildSplashScene},
    {MAIN, BuildMainScene},
    {SHOP, BuildShopScene},
    {SDK_TEST, BuildSdkTestScene},
};

}  // namespace

void RegisterScenes(engine::World& world) {
  for (const SceneEntry& entry : SCENES) Register(world, entry.name, entry.build);
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const SceneEntry& entry : SCENES) names.emplace_back(entry.name);
  return names;
}

}  // namespace quintara::scene
