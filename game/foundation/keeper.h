// Base of the components that survive scene loads with one live instance: the first one keeps its
// place and publishes itself as `Instance`; a later one (a reloaded scene brings a copy) removes
// its own object at once and does nothing else.
#pragma once

#include "engine/core/world.h"

namespace quintara {

template <class Self>
class Keeper : public engine::ComponentOf<Self> {
 public:
  static inline Self* Instance = nullptr;

  void OnCreate() override {
    engine::World& world = this->GetWorld();
    if (Instance != nullptr && Instance != this) {
      world.DestroyImmediate(&this->Object());
      return;
    }
    Instance = static_cast<Self*>(this);
    world.SurviveLoads(&this->Object());
  }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace quintara
