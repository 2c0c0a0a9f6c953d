// Base of the components that survive scene loads with one live instance per world: the first one
// keeps its place and publishes itself as `Instance(world)`; a later one (a reloaded scene brings a
// copy) removes its own object, at once or at the end of the frame as the keeper chooses, and does
// nothing else.
#pragma once

#include "engine/core/world.h"
#include "game/foundation/world_instance.h"

namespace quintara {

// When a later copy's object goes. Until the end of the frame it is still found by searches, but
// it neither starts nor updates.
enum class DuplicateRemoval { AtOnce, AtEndOfFrame };

template <class Self, DuplicateRemoval REMOVAL = DuplicateRemoval::AtOnce>
class Keeper : public engine::ComponentOf<Self> {
 public:
  // The world's live instance; null when there is none.
  static Self* Instance(engine::World& world) { return WorldInstance<Self>::Get(world); }

  void OnCreate() override {
    engine::World& world = this->GetWorld();
    if (Self* first = Instance(world); first != nullptr && first != this) {
      if constexpr (REMOVAL == DuplicateRemoval::AtOnce) {
        world.DestroyImmediate(&this->Object());
      } else {
        world.Destroy(&this->Object());
      }
      return;
    }
    WorldInstance<Self>::Set(world, static_cast<Self*>(this));
    world.SurviveLoads(&this->Object());
  }
  void OnDestroy() override { WorldInstance<Self>::Clear(this->GetWorld(), static_cast<Self*>(this)); }
};

}  // namespace quintara
