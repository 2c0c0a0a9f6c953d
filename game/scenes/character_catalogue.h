// The characters an editor would have made: templates of the ball's looks, in catalogue order.
#pragma once

#include "engine/core/world.h"
#include "game/characters/character_manager.h"

namespace quintara::scene {

// Makes the templates and lists them in the manager, the first one free.
void AddCharacterCatalogue(engine::World& world, CharacterManager& manager);

}  // namespace quintara::scene
