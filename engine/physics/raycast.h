// Ray casts against the volumes of the open scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class World;
class Volume;

// Held by handle, so a hit kept across frames names nothing once its object has gone.
struct RaycastHit {
  ObjectRef object;
  Ref<Volume> volume;
  float distance = 0.0f;
  Vec3 point{0.0f};
};

// The nearest solid volume along the ray within `length`; triggers and a volume holding the origin
// are not hit. `hit` is cleared when nothing is hit.
bool Raycast(World& world, const Vec3& origin, const Vec3& direction, float length, RaycastHit& hit);

}  // namespace engine
