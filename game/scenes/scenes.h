// Every scene of the game, registered by name with the world, each with the pause screen.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

void RegisterScenes(engine::World& world);

}  // namespace quintara::scene
