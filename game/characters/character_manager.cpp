// The catalogue's checks, the chosen index and the ball's material.
#include "game/characters/character_manager.h"

#include <algorithm>
#include <array>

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
  if (Instance(GetWorld()) != this) return;
  CheckCatalogue();
  // The templates live as long as the catalogue that names them.
  for (const engine::ObjectRef& character : characters) GetWorld().SurviveLoads(character.Get());
}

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
    const std::string key = CharacterKey(character->characterName);
    if (std::ranges::find(GAME_KEYS, key) != GAME_KEYS.end()) {
      engine::log::Error(
          "CharacterManager: the character \"{}\" is left out: its name is one of the game's own store keys",
          character->characterName);
      return true;
    }
    return false;
  });
  if (characters.empty()) engine::log::Error("CharacterManager: the catalogue holds no character");
}

int CharacterManager::CurrentCharacterIndex() const {
  return engine::Store(GetWorld()).GetInt(CURRENT_CHARACTER_KEY, 0);
}

void CharacterManager::SetCurrentCharacterIndex(int index) {
  engine::KeyValueStore& store = engine::Store(GetWorld());
  store.SetInt(CURRENT_CHARACTER_KEY, index);
  store.Flush();
}

engine::MaterialPtr CharacterManager::GetCurrentCharacterMaterial() const {
  if (characters.empty()) return nullptr;
  const int last = static_cast<int>(characters.size()) - 1;
  const engine::GameObject* chosen =
      characters[static_cast<size_t>(std::clamp(CurrentCharacterIndex(), 0, last))].Get();
  const auto* renderer = chosen != nullptr ? chosen->GetComponent<engine::MeshRenderer>() : nullptr;
  return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

}  // namespace quintara
