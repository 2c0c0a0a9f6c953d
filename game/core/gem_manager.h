// The gem wallet: gems owned, stored under "GEMS", announced on every change. Its object survives
// scene loads and holds the pool of idle gems as its children.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "game/foundation/keeper.h"

namespace quintara {

class GemManager final : public Keeper<GemManager> {
 public:
  static constexpr const char* GEMS = "GEMS";
  static inline engine::WorldEvent<int> GemsUpdated{"GemsUpdated handler"};

  int INITIAL_GEMS = 100;  // gems of a fresh install

  int CollectedGems() const { return collectedGems_; }
  // The stored count (a text there is reset to INITIAL_GEMS, logged); raises nothing.
  void Reset();
  // Both stop at the 32-bit limits, with one log line.
  void AddGems(int amount);
  // Does not look at the balance: callers check that enough gems are owned.
  void RemoveGems(int amount);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Change(long long amount);
  int collectedGems_ = 0;
  bool saturated_ = false;
  engine::Connection reloaded_;  // the store's values read late
};

}  // namespace quintara
