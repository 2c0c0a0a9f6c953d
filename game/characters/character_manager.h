// The character catalogue. Until it lands this keeps the interface: the ball's material.
#pragma once

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/foundation/keeper.h"

namespace quintara {

class CharacterManager final : public Keeper<CharacterManager> {
 public:
  engine::MaterialPtr currentMaterial;  // set by the scene

  engine::MaterialPtr GetCurrentCharacterMaterial() const { return currentMaterial; }
};

}  // namespace quintara
