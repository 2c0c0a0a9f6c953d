// A world's physics: moved volumes into the collision world, and trigger contacts to components.
#include "engine/physics/physics.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world_internal.h"
#include "engine/physics/volume.h"

namespace engine {

PhysicsState::PhysicsState(World& world) : world_(world) { WorldInternal::SetTransformObserver(world, this); }

PhysicsState::~PhysicsState() { WorldInternal::SetTransformObserver(world_, nullptr); }

CollisionWorld& Physics(World& world) { return world.Extension<PhysicsState>().Collisions(); }

void PhysicsState::VolumeMoved(Volume& volume) {
  if (volume.queuedForSync_) return;
  volume.queuedForSync_ = true;
  moved_.push_back(&volume);
}

void PhysicsState::VolumeGone(Volume& volume) {
  if (!volume.queuedForSync_) return;
  volume.queuedForSync_ = false;
  std::erase(moved_, &volume);
}

void PhysicsState::TransformChanged(GameObject& object) {
  // An inactive object's volumes are out of the collision world: they are placed when they come back.
  if (!object.ActiveInHierarchy()) return;
  if (Component* sole = WorldInternal::SoleTransformWatcher(object)) {
    if (Volume* v = sole->AsVolume()) {
      VolumeMoved(*v);
      return;
    }
  }
  for (const auto& c : object.Components()) {
    if (Volume* v = c->AsVolume()) VolumeMoved(*v);
  }
}

void PhysicsState::SyncVolumes() {
  // A sync calls back into no component, so nothing moves, comes or goes meanwhile.
  for (Volume* v : moved_) {
    v->queuedForSync_ = false;
    if (v->SyncToPhysics(collisions_)) entering_.push_back(v->Id());
  }
  moved_.clear();
  collisions_.Enable(entering_);
  entering_.clear();
}

bool PhysicsState::Validate() const {
  bool ok = collisions_.Validate();
  for (const Volume* v : moved_) {
    if (!v->queuedForSync_ || std::ranges::count(moved_, v) != 1) {
      log::Error("physics invalid: the queue of moved volumes disagrees with its flags (\"{}\")", v->Object().Name());
      ok = false;
    }
  }
  std::vector<Volume*> volumes;
  world_.FindComponents(volumes);
  for (const Volume* v : volumes) {
    if (!v->id_.IsValid() || v->queuedForSync_) continue;
    const std::optional<uint64_t> userData = collisions_.UserDataOf(v->id_);
    const bool on = v->IsActiveAndEnabled() && !v->enableQueued_;
    if (!userData || *userData != WorldInternal::ObjectKey(v->Object()) || collisions_.IsEnabled(v->id_) != on) {
      log::Error("physics invalid: a volume disagrees with the collision world (\"{}\")", v->Object().Name());
      ok = false;
    }
  }
  return ok;
}

void PhysicsState::ReportContacts() {
  SyncVolumes();
  for (const CollisionWorld::Contact& contact : collisions_.UpdateContacts()) {
    Volume* trigger = Volume::FromUserData(world_, contact.triggerUserData, contact.trigger);
    Volume* other = Volume::FromUserData(world_, contact.otherUserData, contact.other);
    if (trigger == nullptr || other == nullptr) continue;
    // Handlers may destroy either side: each side is looked up again by handle before each call.
    const ObjectRef triggerRef(&trigger->Object());
    const ObjectRef otherRef(&other->Object());
    const Ref<Volume> otherVolume(other);
    for (size_t i = 0; triggerRef && otherVolume && i < triggerRef->Components().size(); ++i) {
      Component& c = *triggerRef->Components()[i];
      if (c.IsActiveAndEnabled()) world_.Guard("OnTriggerEnter", [&] { c.OnTriggerEnter(*otherVolume); });
    }
    // Both sides are told, even when the trigger's object destroyed itself in its handler: a
    // destroyed object's memory stays until the end of the frame, so `trigger` can still be handed
    // over. The other side is skipped only when its own object has gone.
    for (size_t i = 0; otherRef && i < otherRef->Components().size(); ++i) {
      Component& c = *otherRef->Components()[i];
      if (c.IsActiveAndEnabled()) world_.Guard("OnTriggerEnter", [&] { c.OnTriggerEnter(*trigger); });
    }
  }
}

}  // namespace engine
