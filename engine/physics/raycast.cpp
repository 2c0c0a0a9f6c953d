// Ray casts: bring moved volumes up to date, then ask the collision world.
#include "engine/physics/raycast.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/volume.h"

namespace engine {

bool Raycast(World& world, const Vec3& origin, const Vec3& direction, float length, RaycastHit& hit) {
  hit = {};
  PhysicsState& physics = world.Extension<PhysicsState>();
  physics.SyncVolumes();
  const auto result = physics.Collisions().RayCast(origin, direction, length);
  if (!result) return false;
  Volume* volume = Volume::FromUserData(world, result->userData, result->volume);
  if (volume == nullptr) return false;
  hit.object = &volume->Object();
  hit.volume = volume;
  hit.distance = result->distance;
  hit.point = result->point;
  return true;
}

}  // namespace engine
