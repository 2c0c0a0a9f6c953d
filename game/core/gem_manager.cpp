// The gem wallet and its stored count.
#include "game/core/gem_manager.h"

#include <algorithm>
#include <climits>

#include "engine/store/key_value_store.h"
#include "engine/store/world_store.h"

namespace quintara {

void GemManager::OnCreate() {
  Keeper::OnCreate();
  if (Instance(GetWorld()) != this) return;
  // A session that played while the store could not be read brings what it earned and spent on
  // the wallet it started with to the balance the store turns out to hold.
  engine::Store(GetWorld())
      .SetMergeRule(GEMS,
                    [initial = INITIAL_GEMS](const engine::StoredValue& stored, const engine::StoredValue& session) {
                      const auto* saved = std::get_if<int>(&stored);
                      const auto* played = std::get_if<int>(&session);
                      if (saved == nullptr || played == nullptr) return played != nullptr ? session : stored;
                      const long long merged = static_cast<long long>(*saved) + *played - initial;
                      return engine::StoredValue(static_cast<int>(std::clamp<long long>(merged, 0, INT_MAX)));
                    });
}

void GemManager::OnEnable() {
  if (Instance(GetWorld()) != this) return;  // a copy that is on its way out
  reloaded_ = engine::Store(GetWorld()).Reloaded.Add([this] { Reset(); });
}

void GemManager::OnDisable() { reloaded_.Reset(); }

// Loads the balance from the store at the start and on Reset; both ways of changing it end in
// Store, which writes the count before GemsUpdated carries it to the listeners.
void GemManager::Start() { Reset(); }

void GemManager::Reset() {
  collectedGems_ = engine::Store(GetWorld()).GetIntOrReset(GEMS, INITIAL_GEMS);
  saturated_ = false;
}

void GemManager::AddGems(int amount) { Change(amount); }

void GemManager::RemoveGems(int amount) { Change(-static_cast<long long>(amount)); }

void GemManager::Change(long long amount) {
  const long long wanted = collectedGems_ + amount;
  const int next = static_cast<int>(std::clamp<long long>(wanted, INT_MIN, INT_MAX));
  if (next != wanted) {
    // Said once for as long as the wallet stays at its limit.
    if (!saturated_) engine::log::Error("GemManager: {} gems would pass the wallet's limit; it holds {}", wanted, next);
    saturated_ = true;
  } else {
    saturated_ = false;
  }
  collectedGems_ = next;
  engine::Store(GetWorld()).SetInt(GEMS, collectedGems_);
  GemsUpdated(GetWorld()).Raise(collectedGems_);
}

}  // namespace quintara
