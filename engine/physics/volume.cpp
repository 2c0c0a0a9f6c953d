// Volume components: their life in the collision world.
#include "engine/physics/volume.h"

#include "engine/core/world.h"

namespace engine {

void Volume::OnCreate() { ++Object().volumeCount_; }

void Volume::OnEnable() {
  if (!id_.IsValid()) {
    AddToPhysics();
    return;
  }
  CollisionWorld& physics = GetWorld().Physics();
  const Transform& t = GetTransform();
  physics.SetTransform(id_, t.Position(), t.Rotation(), t.LossyScale());
  physics.SetEnabled(id_, true);
}

void Volume::OnDisable() {
  refused_ = false;
  if (id_.IsValid()) GetWorld().Physics().SetEnabled(id_, false);
}

void Volume::OnDestroy() {
  World& world = GetWorld();
  world.VolumeRemoved(*this);
  if (id_.IsValid()) world.Physics().Remove(id_);
  id_ = {};
  --Object().volumeCount_;
}

VolumeDesc Volume::Desc() const {
  VolumeDesc desc = Describe();
  desc.center = center;
  desc.isTrigger = isTrigger;
  desc.isMoving = isMoving;
  const GameObject& o = Object();
  desc.userData = (static_cast<uint64_t>(o.slot_) << 32) | static_cast<uint32_t>(o.Id());
  return desc;
}

void Volume::AddToPhysics() {
  const Transform& t = GetTransform();
  id_ = GetWorld().Physics().Add(Desc(), t.Position(), t.Rotation(), t.LossyScale());
  refused_ = !id_.IsValid();
}

// Until the volume goes into the collision world its settings are simply read then.
void Volume::SettingChanged() {
  if (!id_.IsValid() && !refused_) return;
  settingsChanged_ = true;
  GetWorld().VolumeMoved(*this);
}

void Volume::SyncToPhysics() {
  if (!id_.IsValid()) {
    // Tried again for a changed setting only: a refused volume that moves must not log every frame.
    if (refused_ && settingsChanged_) {
      settingsChanged_ = false;
      AddToPhysics();
    }
    return;
  }
  CollisionWorld& physics = GetWorld().Physics();
  if (settingsChanged_) {
    settingsChanged_ = false;
    physics.SetDesc(id_, Desc());
  }
  const Transform& t = GetTransform();
  physics.SetTransform(id_, t.Position(), t.Rotation(), t.LossyScale());
}

Volume* Volume::FromUserData(World& world, uint64_t userData, VolumeId id) {
  GameObject* o = world.ObjectAt(static_cast<uint32_t>(userData >> 32), static_cast<ObjectId>(userData & 0xffffffffu));
  if (o == nullptr || !id.IsValid()) return nullptr;
  // An object may carry several volumes (a trigger round a solid box): the id tells which. A
  // destroyed volume has given its id up, so it is never named here.
  for (const auto& c : o->Components()) {
    auto* v = dynamic_cast<Volume*>(c.get());
    if (v != nullptr && v->id_ == id) return v;
  }
  return nullptr;
}

VolumeDesc BoxVolume::Describe() const {
  VolumeDesc d;
  d.shape = VolumeShape::Box;
  d.halfExtents = size.Get() * 0.5f;
  return d;
}

VolumeDesc SphereVolume::Describe() const {
  VolumeDesc d;
  d.shape = VolumeShape::Sphere;
  d.radius = radius;
  return d;
}

}  // namespace engine
