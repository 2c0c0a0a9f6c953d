// The catalogue's checks, the chosen index and the ball's material.
#include "game/characters/character_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/mesh_renderer.h"
#include "engine/store/world_store.h"
#include "game/characters/character.h"
#include "game/core/gem_manager.h"
#include "game/core/score_manager.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/sound/sound_manager.h"

namespace quintara {
namespace {

// Every key the game stores apart from the characters' own flags.
constexpr std::array<std::string_view, 8> GAME_KEYS{ScoreManager::HIGHSCORE,
                                                    GemManager::GEMS,
                                                    SoundManager::MUTE_PREF_KEY,
                                                    SoundManager::MUSIC_PREF_KEY,
                                                    CharacterManager::CURRENT_CHARACTER_KEY,
                                                    "Endless_Mode",
                                                    DailyRewardController::GIFT_DATA,
                                                    DailyRewardController::NextRewardTimePPK};

}  // namespace

void CharacterManager::OnCreate() {
  Keeper::OnCreate();
  // Only the manager that Instance returns goes on. Any other stops here, with its list unchecked
  // and no template or merge rule registered.
  if (Instance(GetWorld()) != this) return;
  // Must come before the loop, which dereferences each entry and its Character without null checks
  // and relies on the unusable ones being gone.
  CheckCatalogue();
  engine::KeyValueStore& store = engine::Store(GetWorld());
  for (const engine::ObjectRef& character : characters) {
    // The templates live as long as the catalogue that names them.
    GetWorld().SurviveLoads(character.Get());
    // A character bought on either side stays bought when the store could be read only late.
    store.SetMergeRule(CharacterKey(character->GetComponent<Character>()->characterName),
                       engine::KeyValueStore::KeepGreater);
  }
}

// Removal keeps the order but closes the gaps: with A, a broken entry and B, B moves from index 2
// to 1. Character indices, the stored one included, are read against this shortened list.
void CharacterManager::CheckCatalogue() {
  std::erase_if(characters, [](const engine::ObjectRef& entry) {
    const engine::GameObject* o = entry.Get();
    const Character* character = o != nullptr ? o->GetComponent<Character>() : nullptr;
    if (character == nullptr || o->GetComponent<engine::MeshRenderer>() == nullptr) {
      engine::log::Error(
          "CharacterManager: a catalogue entry without a character template (Character and mesh "
          "renderer on its root) is left out");
      return true;
    }
    // Compared in upper case because that is the form the flag is stored under: a character named
    // "current_ball" would share its key with the chosen index.
    const std::string key = CharacterKey(character->characterName);
    if (std::ranges::find(GAME_KEYS, key) != GAME_KEYS.end()) {
      engine::log::Error(
          "CharacterManager: the character \"{}\" is left out: its name is one of the game's own store keys",
          character->characterName);
      return true;
    }
    return false;
  });
  // An empty catalogue is logged and then tolerated: the clamped index is 0, the material null and
  // the owned count 0.
  if (characters.empty()) engine::log::Error("CharacterManager: the catalogue holds no character");
}

int CharacterManager::CurrentCharacterIndex() const {
  return engine::Store(GetWorld()).GetInt(CURRENT_CHARACTER_KEY, 0);
}

// Stores the index without a range check. Users of the catalogue go through
// ClampedCurrentCharacterIndex, which corrects the value it returns and leaves the stored one as
// it is.
void CharacterManager::SetCurrentCharacterIndex(int index) {
  engine::KeyValueStore& store = engine::Store(GetWorld());
  store.SetInt(CURRENT_CHARACTER_KEY, index);
  store.Flush();
}

int CharacterManager::ClampedCurrentCharacterIndex() const {
  const int stored = CurrentCharacterIndex();
  // The lower limit of 0 matters for an empty catalogue, where size minus one is -1 and std::clamp
  // would get a high bound below its low one. With five characters last is 4, so a stored 9 gives
  // 4 and a stored -2 gives 0.
  const int last = std::max(static_cast<int>(characters.size()) - 1, 0);
  const int index = std::clamp(stored, 0, last);
  // The exchange runs only when the index was out of range, so valid reads do not use up the
  // single log message.
  if (index != stored && !std::exchange(clampLogged_, true)) {
    engine::log::Error("CharacterManager: the stored \"{}\" {} is outside the catalogue of {}; character {} is used",
                       CURRENT_CHARACTER_KEY, stored, characters.size(), index);
  }
  return index;
}

engine::MaterialPtr CharacterManager::GetCurrentCharacterMaterial() const {
  if (characters.empty()) return nullptr;
  // The empty check above is needed for this subscript, since the clamped index is 0 even when
  // there is no entry 0.
  const engine::GameObject* chosen = characters[static_cast<size_t>(ClampedCurrentCharacterIndex())].Get();
  const auto* renderer = chosen != nullptr ? chosen->GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

// Applies the same test as Character::IsUnlocked, but by index and on the template. NextLocked in
// the autoplay shopper takes a false here as a character still to buy.
bool CharacterManager::IsOwned(int index) const {
  if (index < 0 || index >= static_cast<int>(characters.size())) return false;
  const engine::GameObject* o = characters[static_cast<size_t>(index)].Get();
  const Character* character = o != nullptr ? o->GetComponent<Character>() : nullptr;
  if (character == nullptr) return false;
  // A template keeps the name as the editor wrote it: the key is its upper-case form.
  return character->isFree || engine::Store(GetWorld()).GetInt(CharacterKey(character->characterName), 0) == 1;
}

// Nothing is cached: each call reads the flags from the store again, so a purchase made through
// Character::Unlock shows in the next count.
int CharacterManager::OwnedCount() const {
  int owned = 0;
  for (int i = 0; i < static_cast<int>(characters.size()); ++i) owned += IsOwned(i) ? 1 : 0;
  return owned;
}

}  // namespace quintara
