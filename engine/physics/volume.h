// Box and sphere volumes on scene objects: they follow their objects' world transforms into the
// collision world, can be switched off and on (a component's enabled flag), and can be triggers.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/collision_world.h"

namespace engine {

class Volume : public Component {
 public:
  bool isTrigger = false;
  // Moving bodies (the ball) pair with everything; static ones never pair with each other, even
  // when they are moved by code now and then.
  bool isMoving = false;
  Vec3 center{0.0f};

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  VolumeId Id() const { return id_; }
  // The volume behind a contact's user data, if its object still lives.
  static Volume* FromUserData(World& world, uint64_t userData);

 protected:
  Volume() = default;
  Volume(const Volume& other) : Component(other), isTrigger(other.isTrigger), isMoving(other.isMoving), center(other.center) {}
  virtual VolumeDesc Describe() const = 0;

 private:
  friend class World;
  void SyncToPhysics();
  VolumeId id_;
  bool queuedForSync_ = false;
};

class BoxVolume final : public ComponentOf<BoxVolume, Volume> {
 public:
  Vec3 size{1.0f};  // in the object's local units

 protected:
  VolumeDesc Describe() const override;
};

class SphereVolume final : public ComponentOf<SphereVolume, Volume> {
 public:
  float radius = 0.5f;

 protected:
  VolumeDesc Describe() const override;
};

}  // namespace engine
