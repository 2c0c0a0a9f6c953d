// The character catalogue: the templates in catalogue order, the chosen one (stored under
// "CURRENT_BALL") and its material for the ball. One manager survives loads and serves both the
// game scene and the character screen.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/foundation/keeper.h"

namespace quintara {

class CharacterManager final : public Keeper<CharacterManager> {
 public:
  static constexpr const char* CURRENT_CHARACTER_KEY = "CURRENT_BALL";

  // Templates, each with a Character and a mesh renderer on its root; entry i is character i.
  std::vector<engine::ObjectRef> characters;

  // As stored (0 when nothing is), not clamped; setting it writes it to disk at once.
  int CurrentCharacterIndex() const;
  void SetCurrentCharacterIndex(int index);
  // The chosen index where it is used: clamped into the catalogue (0 for an empty one). A stored
  // value outside it (the catalogue shrank, the file was edited) is logged once per app run.
  int ClampedCurrentCharacterIndex() const;
  // The shared material of the chosen character's root renderer, the index clamped into the
  // catalogue; null for an empty catalogue.
  engine::MaterialPtr GetCurrentCharacterMaterial() const;
  // Free or bought, by catalogue index (false outside it); and how many are.
  bool IsOwned(int index) const;
  int OwnedCount() const;

  void OnCreate() override;

 private:
  // Drops (logged) entries that are no usable character: no template, no Character or renderer on
  // its root, or a name that is one of the game's own store keys, whose flag would overwrite it.
  void CheckCatalogue();

  mutable bool clampLogged_ = false;
};

}  // namespace quintara
