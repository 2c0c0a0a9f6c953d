// What the engine's own modules use of the world and its objects, and the game may not: naming an
// object by a 64-bit key (physics keeps one per volume), and hearing when objects move.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace engine {

struct WorldInternal {
  // A key for the object that stays unique within its world; ObjectAt gives the object back while it
  // lives and null after.
  static uint64_t ObjectKey(const GameObject& object);
  static GameObject* ObjectAt(const World& world, uint64_t key);
  // One observer per world is told about the transform changes of the objects that watch theirs.
  static void SetTransformObserver(World& world, TransformObserver* observer);
  static void WatchTransform(Component& watcher, bool watch);
  // The component watching the object's transform when it is the only one (null otherwise), so an
  // observer told of a move need not look through the object's components.
  static Component* SoleTransformWatcher(const GameObject& object) { return object.soleTransformWatcher_; }
};

}  // namespace engine
