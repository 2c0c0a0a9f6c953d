// The physics of one world: its collision world, the volumes that moved since they were last given
// to it, and the trigger contacts reported in step 4 of the frame. Kept as the world's extension,
// and told of moves through the world's transform observer, so the core knows nothing of physics.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collision_world.h"

namespace engine {

class Volume;

class PhysicsState final : public WorldExtension, public TransformObserver {
 public:
  explicit PhysicsState(World& world);
  ~PhysicsState() override;

  CollisionWorld& Collisions() { return collisions_; }
  // A volume's transform or settings changed: it is given to the collision world at the next sync.
  void VolumeMoved(Volume& volume);
  // A volume is being destroyed: it is not given to the collision world any more.
  void VolumeGone(Volume& volume);
  // Brings every moved volume up to date; ray casts and the contact report start with it.
  void SyncVolumes();

  void TransformChanged(GameObject& object) override;
  void ReportContacts() override;
  // The collision world's invariants, and the volumes of active objects agreeing with it: in it
  // under their objects' keys, and switched on exactly when they are, unless a sync is due.
  bool Validate() const override;

 private:
  World& world_;
  CollisionWorld collisions_;
  std::vector<Volume*> moved_;      // each once; a volume leaves when it is destroyed
  std::vector<VolumeId> entering_;  // switched on since the last sync: they go in together
};

// The world's collision world, made with its physics on first use.
CollisionWorld& Physics(World& world);

}  // namespace engine
