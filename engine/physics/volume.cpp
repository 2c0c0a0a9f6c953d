// Volume components: their life in the collision world.
#include "engine/physics/volume.h"

#include "engine/core/world.h"

namespace engine {

void Volume::OnCreate() { ++Object().volumeCount_; }

void Volume::OnEnable() {
  CollisionWorld& physics = GetWorld().Physics();
  const Transform& t = GetTransform();
  if (!id_.IsValid()) {
    VolumeDesc desc = Describe();
    desc.center = center;
    desc.isTrigger = isTrigger;
    desc.isMoving = isMoving;
    GameObject& o = Object();
    desc.userData = (static_cast<uint64_t>(o.slot_) << 32) | static_cast<uint32_t>(o.Id());
    id_ = physics.Add(desc, t.Position(), t.Rotation(), t.LossyScale());
  } else {
    physics.SetTransform(id_, t.Position(), t.Rotation(), t.LossyScale());
    physics.SetEnabled(id_, true);
  }
}

void Volume::OnDisable() {
  if (id_.IsValid()) GetWorld().Physics().SetEnabled(id_, false);
}

void Volume::OnDestroy() {
  World& world = GetWorld();
  world.VolumeRemoved(*this);
  if (id_.IsValid()) world.Physics().Remove(id_);
  id_ = {};
  --Object().volumeCount_;
}

void Volume::SyncToPhysics() {
  if (!id_.IsValid()) return;
  const Transform& t = GetTransform();
  GetWorld().Physics().SetTransform(id_, t.Position(), t.Rotation(), t.LossyScale());
}

Volume* Volume::FromUserData(World& world, uint64_t userData) {
  GameObject* o = world.ObjectAt(static_cast<uint32_t>(userData >> 32), static_cast<ObjectId>(userData & 0xffffffffu));
  if (o == nullptr) return nullptr;
  for (const auto& c : o->Components()) {
    if (auto* v = dynamic_cast<Volume*>(c.get())) return v;
  }
  return nullptr;
}

VolumeDesc BoxVolume::Describe() const {
  VolumeDesc d;
  d.shape = VolumeShape::Box;
  d.halfExtents = size * 0.5f;
  return d;
}

VolumeDesc SphereVolume::Describe() const {
  VolumeDesc d;
  d.shape = VolumeShape::Sphere;
  d.radius = radius;
  return d;
}

}  // namespace engine
