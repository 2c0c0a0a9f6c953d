// Base of the scene components that exist once per world and are reached from anywhere through
// `T::GetInstance(world)`: the one found in the open scene or, when there is none, a new one on a
// holder object named after the class, which survives scene loads. Duplicates are not removed:
// with two in the scene the first found serves. `T` names itself in `static constexpr const char*
// CLASS_NAME`, the holder's name.
#pragma once

#include "engine/core/world.h"
#include "game/foundation/world_instance.h"

namespace quintara {

template <class T>
class SceneSingleton : public engine::ComponentOf<T> {
 public:
  // The component in use; null until the first GetInstance, and again once any T is destroyed.
  static T* Instance(engine::World& world) { return WorldInstance<T>::Get(world); }

  static T& GetInstance(engine::World& world) {
    static_assert(
        requires { T::CLASS_NAME; }, "a SceneSingleton names its holder object in T::CLASS_NAME");
    if (T* instance = Instance(world)) return *instance;
    T* found = world.FindComponent<T>();
    if (found == nullptr) {
      engine::GameObject* holder = world.Find(T::CLASS_NAME);
      if (holder == nullptr) holder = &world.CreateObject(T::CLASS_NAME);
      found = &holder->template AddComponent<T>();
      world.SurviveLoads(holder);
    }
    WorldInstance<T>::Set(world, found);
    return *found;
  }

  // Any T going, the stored one or not, empties Instance, so the next GetInstance searches again.
  // A derived class that overrides this calls it too.
  void OnDestroy() override { WorldInstance<T>::Reset(this->GetWorld()); }
};

}  // namespace quintara
