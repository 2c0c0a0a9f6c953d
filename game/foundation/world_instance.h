// The one live instance of a type in a world, kept by handle in the world's own storage, so two
// worlds (a test's, a bench's) never see each other's, and an instance that has gone reads as null.
#pragma once

#include "engine/core/world.h"

namespace quintara {

template <class T>
class WorldInstance final : public engine::WorldExtension {
 public:
  explicit WorldInstance(engine::World& /*world*/) {}

  static T* Get(engine::World& world) {
    const WorldInstance* slot = world.FindExtension<WorldInstance>();
    return slot != nullptr ? slot->instance_.Get() : nullptr;
  }
  static void Set(engine::World& world, T* instance) { world.Extension<WorldInstance>().instance_ = instance; }
  // Clears the slot only when it still holds `instance`.
  static void Clear(engine::World& world, const T* instance) {
    if (Get(world) == instance) Set(world, nullptr);
  }
  // Empties the slot whatever it holds (and makes none where there is none yet).
  static void Reset(engine::World& world) {
    if (WorldInstance* slot = world.FindExtension<WorldInstance>()) slot->instance_ = nullptr;
  }

 private:
  engine::Ref<T> instance_;
};

}  // namespace quintara
