// The splash scene "Splash", the one the app opens on: the title on a full-window picture that
// fades before "Main" loads.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

inline constexpr const char* SPLASH = "Splash";

void BuildSplashScene(engine::World& world);

}  // namespace quintara::scene
