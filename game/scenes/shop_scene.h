// The character screen "Shop": the carousel of every character in front of the camera, and under
// it the gem balance, the price, the select, unlock and lock buttons, the video offer, the reward
// panel and the tip box.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

inline constexpr const char* SHOP = "Shop";

void BuildShopScene(engine::World& world);

}  // namespace quintara::scene
