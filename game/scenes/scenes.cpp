// The game's scenes by name.
#include "game/scenes/scenes.h"

#include "game/scenes/main_scene.h"
#include "game/scenes/splash_scene.h"

namespace quintara::scene {

void RegisterScenes(engine::World& world) {
  world.RegisterScene(SPLASH, BuildSplashScene);
  world.RegisterScene(MAIN, BuildMainScene);
}

}  // namespace quintara::scene
