// The gem wallet and its stored count.
#include "game/core/gem_manager.h"

#include "engine/store/key_value_store.h"
#include "engine/store/world_store.h"

namespace quintara {

void GemManager::Start() { Reset(); }

void GemManager::Reset() { collectedGems_ = engine::Store(GetWorld()).GetInt(GEMS, INITIAL_GEMS); }

void GemManager::AddGems(int amount) {
  collectedGems_ += amount;
  Store();
}

void GemManager::RemoveGems(int amount) {
  collectedGems_ -= amount;
  Store();
}

void GemManager::Store() {
  engine::Store(GetWorld()).SetInt(GEMS, collectedGems_);
  GemsUpdated(GetWorld()).Raise(collectedGems_);
}

}  // namespace quintara
