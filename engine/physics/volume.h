// Box and sphere volumes on scene objects: they follow their objects' world transforms into the
// collision world, can be switched off and on (a component's enabled flag), and can be triggers.
// Their settings can be changed at any time; a change reaches the collision world before its next
// ray cast or contact update.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/collision_world.h"

namespace engine {

class Volume;

// A volume's setting: read and assigned like a plain field, but an assignment tells the volume,
// which then takes its settings to the collision world with its next transform sync. Nothing is
// compared or scanned while nothing changes. Read members through Get() or ->.
template <class T>
class VolumeSetting {
 public:
  VolumeSetting(Volume& owner, const T& value) : owner_(owner), value_(value) {}
  // A setting belongs to its volume: a copied volume makes its own from the values.
  VolumeSetting(const VolumeSetting&) = delete;
  VolumeSetting& operator=(const VolumeSetting& other) { return *this = other.value_; }
  VolumeSetting& operator=(const T& value);

  operator const T&() const { return value_; }  // NOLINT: implicit, as the plain field would be
  const T& Get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  Volume& owner_;
  T value_;
};

class Volume : public ComponentBase<Volume> {
 private:
  // What a move reads comes first, next to the component's own fields.
  VolumeId id_;
  bool queuedForSync_ = false;
  bool settingsChanged_ = false;  // since they were last given to the collision world
  bool enableQueued_ = false;     // enabled since the last sync: it goes in there
  // Enabled, but the collision world refused it (unusable sizes or transform): it goes in once a
  // setting changes to something usable.
  bool refused_ = false;

 public:
  VolumeSetting<bool> isTrigger{*this, false};
  // Moving bodies (the ball) pair with everything; static ones never pair with each other, even
  // when they are moved by code now and then.
  VolumeSetting<bool> isMoving{*this, false};
  VolumeSetting<Vec3> center{*this, Vec3(0.0f)};

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  Volume* AsVolume() final { return this; }

  VolumeId Id() const { return id_; }
  // The volume a hit or contact names, by its user data (the object) and its id (which of the
  // object's volumes); null once either has gone.
  static Volume* FromUserData(World& world, uint64_t userData, VolumeId id);

 protected:
  Volume() = default;
  Volume(const Volume& other)
      : ComponentBase<Volume>(other),
        isTrigger(*this, other.isTrigger),
        isMoving(*this, other.isMoving),
        center(*this, other.center) {}
  virtual VolumeDesc Describe() const = 0;

 private:
  friend class PhysicsState;
  template <class T>
  friend class VolumeSetting;
  VolumeDesc Desc() const;
  void AddToPhysics(CollisionWorld& physics, bool enabled);
  void SettingChanged();
  // True when the volume is to be switched on in the collision world now: the sync does that for
  // all of them together.
  bool SyncToPhysics(CollisionWorld& physics);
};

template <class T>
VolumeSetting<T>& VolumeSetting<T>::operator=(const T& value) {
  value_ = value;
  owner_.SettingChanged();
  return *this;
}

class BoxVolume final : public ComponentOf<BoxVolume, Volume> {
 public:
  BoxVolume() = default;
  BoxVolume(const BoxVolume& other) : ComponentOf(other), size(*this, other.size) {}

  VolumeSetting<Vec3> size{*this, Vec3(1.0f)};  // in the object's local units

 protected:
  VolumeDesc Describe() const override;
};

class SphereVolume final : public ComponentOf<SphereVolume, Volume> {
 public:
  SphereVolume() = default;
  SphereVolume(const SphereVolume& other) : ComponentOf(other), radius(*this, other.radius) {}

  VolumeSetting<float> radius{*this, 0.5f};

 protected:
  VolumeDesc Describe() const override;
};

}  // namespace engine
