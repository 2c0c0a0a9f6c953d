// Every scene of the game, registered by name with the world.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

void RegisterScenes(engine::World& world);

}  // namespace quintara::scene
