// The cross-promotion popup of "Main" and its manager, started with the scene.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

// A canvas of its own over the game's screens: a dimmed backdrop that holds taps, and a card with the
// picture, the title, the description, a play and a close button. Hidden until the manager shows it.
void BuildCrossPromotionPopup(engine::World& world);

}  // namespace quintara::scene
