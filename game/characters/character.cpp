// A character's lock state and its purchase.
#include "game/characters/character.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "game/core/game_values.h"
#include "game/core/gem_manager.h"

namespace quintara {

std::string CharacterKey(std::string_view characterName) {
  std::string key(characterName);
  // The lambda takes unsigned char because std::toupper is undefined for negative values other
  // than EOF, which a plain char can hold. "Red ball" becomes "RED BALL".
  std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

void Character::OnCreate() {
  // From here on IsUnlocked and Unlock can use characterName as the store key without converting
  // it again.
  characterName = CharacterKey(characterName);
  if (const auto* renderer = Object().GetComponent<engine::MeshRenderer>()) {
    if (renderer->SharedMaterial()) color = renderer->SharedMaterial()->GetColor();
  }
}

bool Character::IsUnlocked() const { return isFree || engine::Store(GetWorld()).GetInt(characterName, 0) == 1; }

bool Character::Unlock() {
  // A free or already bought character returns before the wallet is looked up, so a repeated call
  // takes no second payment.
  if (IsUnlocked()) return true;
  GemManager* gems = GemManager::Instance(GetWorld());
  if (gems == nullptr) {
    engine::log::Error("Character::Unlock: no gem wallet in the scene");
    return false;
  }
  if (gems->CollectedGems() < GameValues::BallPrice) return false;
  // The character and its price reach the file together, at once: a kill keeps both or neither.
  engine::KeyValueStore& store = engine::Store(GetWorld());
  // Stays open until the function returns, so both the flag and the gem removal fall within its
  // scope.
  const engine::KeyValueStore::Transaction purchase(store);
  store.SetInt(characterName, 1);
  gems->RemoveGems(GameValues::BallPrice);
  return true;
}

}  // namespace quintara
