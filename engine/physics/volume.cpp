// Volume components: their life in the collision world.
#include "engine/physics/volume.h"

#include "engine/core/world_internal.h"
#include "engine/physics/physics.h"

namespace engine {

void Volume::OnCreate() {
  GetWorld().Extension<PhysicsState>();  // watches transforms from now on
  WorldInternal::WatchTransform(*this, true);
}

// A new volume is made at once, so a refusal is told where it was made, but it goes into the
// broadphase at the next sync, as a piece taken from a pool comes back: both are enabled first and
// placed or turned after, so their leaves are put in the tree once, where they are by then.
void Volume::OnEnable() {
  if (!id_.IsValid()) {
    AddToPhysics(Physics(GetWorld()), false);
    if (!id_.IsValid()) return;
  }
  enableQueued_ = true;
  GetWorld().Extension<PhysicsState>().VolumeMoved(*this);
}

void Volume::OnDisable() {
  refused_ = false;
  if (enableQueued_) {
    enableQueued_ = false;  // it never went in
    return;
  }
  if (id_.IsValid()) Physics(GetWorld()).SetEnabled(id_, false);
}

void Volume::OnDestroy() {
  // The queue of moved volumes holds this one by pointer.
  GetWorld().Extension<PhysicsState>().VolumeGone(*this);
  if (id_.IsValid()) Physics(GetWorld()).Remove(id_);
  id_ = {};
  WorldInternal::WatchTransform(*this, false);
}

VolumeDesc Volume::Desc() const {
  VolumeDesc desc = Describe();
  desc.center = center;
  desc.isTrigger = isTrigger;
  desc.isMoving = isMoving;
  const GameObject& o = Object();
  desc.userData = WorldInternal::ObjectKey(o);
  return desc;
}

void Volume::AddToPhysics(CollisionWorld& physics, bool enabled) {
  const Transform::Pose& pose = GetTransform().WorldPose();
  id_ = physics.Add(Desc(), pose.position, pose.rotation, pose.scale, enabled);
  refused_ = !id_.IsValid();
}

// Until the volume goes into the collision world its settings are simply read then.
void Volume::SettingChanged() {
  if (!id_.IsValid() && !refused_) return;
  settingsChanged_ = true;
  GetWorld().Extension<PhysicsState>().VolumeMoved(*this);
}

bool Volume::SyncToPhysics(CollisionWorld& physics) {
  const bool entering = enableQueued_;
  enableQueued_ = false;
  if (!id_.IsValid()) {
    // Tried again for a changed setting only: a refused volume that moves must not log every frame.
    if (refused_ && settingsChanged_) {
      settingsChanged_ = false;
      AddToPhysics(physics, true);
    }
    return false;
  }
  // A switched-off volume is out of the collision world: its place and settings go in when it is
  // switched on again (a pooled piece moved while it waits costs nothing).
  if (!entering && !IsActiveAndEnabled()) return false;
  if (settingsChanged_) {
    settingsChanged_ = false;
    physics.SetDesc(id_, Desc());
  }
  const Transform::Pose& pose = GetTransform().WorldPose();
  physics.SetTransform(id_, pose.position, pose.rotation, pose.scale);
  return entering;
}

Volume* Volume::FromUserData(World& world, uint64_t userData, VolumeId id) {
  GameObject* o = WorldInternal::ObjectAt(world, userData);
  if (o == nullptr || !id.IsValid()) return nullptr;
  // An object may carry several volumes (a trigger round a solid box): the id tells which. A
  // destroyed volume has given its id up, so it is never named here.
  for (const auto& c : o->Components()) {
    Volume* v = c->AsVolume();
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
