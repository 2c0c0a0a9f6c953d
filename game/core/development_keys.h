// The switch of the game flow's development keys (held: Space freezes game time, A slows it to a
// tenth, S restores it). Off unless the app turns it on (--dev-keys), so a player's key presses
// never change the speed of the game.
#pragma once

#include "engine/core/world.h"

namespace quintara {

void SetDevelopmentKeys(engine::World& world, bool on);
bool DevelopmentKeysOn(const engine::World& world);

}  // namespace quintara
