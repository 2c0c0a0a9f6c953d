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

}  // namespace

void RegisterScenes(engine::World& world) {
  Register(world, SPLASH, BuildSplashScene);
  Register(world, MAIN, BuildMainScene);
  Register(world, SHOP, BuildShopScene);
  Register(world, SDK_TEST, BuildSdkTestScene);
}

}  // namespace quintara::scene
