// Every scene of the game, registered by name with the world, each with the pause screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace quintara::scene {

void RegisterScenes(engine::World& world);
// The names RegisterScenes registers, in the order a player meets them (the SDK's test panel,
// which no screen leads to, last).
std::vector<std::string> SceneNames();

}  // namespace quintara::scene
