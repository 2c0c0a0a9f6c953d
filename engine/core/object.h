// Scene objects: name, tag, active flag, identity, a transform with parent and children, and
// components. Objects are made and destroyed only through the World.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_key.h"

namespace engine {

class World;
class GameObject;
class Component;

using ObjectId = int32_t;  // non-zero, unique for the process; 0 means none

// A reference to an object across frames: yields null once the object is gone, and once its world
// is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: implicit, as a pointer would be
  GameObject* Get() const;
  GameObject* operator->() const { return Get(); }
  GameObject& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
  bool operator==(const GameObject* other) const { return Get() == other; }
  void Reset() { *this = ObjectRef(); }

 private:
  WorldKey world_;
  uint32_t slot_ = 0;
  ObjectId id_ = 0;
};

// Position, rotation and scale relative to the parent. World values come from the parents' in turn:
// the position is where the parent's local-to-world matrix puts the local one, the rotation is the
// parents' rotations in turn, and the scale is the length of each local axis in the world, so
// volumes and the renderer agree even under a non-uniform scale. The world pose and the matrix are
// kept until the transform or one of its parents changes, so a moved object's pose is worked out
// once however often it is read, and its matrix only when something draws with it.
class Transform {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  Vec3 Position() const { return parent_ == nullptr ? localPosition_ : WorldPose().position; }
  Quat Rotation() const { return parent_ == nullptr ? localRotation_ : WorldPose().rotation; }
  Vec3 LossyScale() const { return parent_ == nullptr ? localScale_ : WorldPose().scale; }
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  // Local axes expressed in world space.
  Vec3 Right() const;
  Vec3 Up() const;
  Vec3 Forward() const;

  // Rotation by Euler degrees about the object's own axes; translation along them.
  void Rotate(const Vec3& degrees);
  void Translate(const Vec3& delta);

  // The matrix and the pose are kept: their references hold until this transform or one above it
  // changes.
  const glm::mat4& LocalToWorldMatrix() const;
  // The three world values at once (volumes take them together).
  struct Pose {
    Vec3 position;
    Quat rotation;
    // Under a parent scaled alike on every axis, the parent's scale times the local one; under any
    // other, each axis of the matrix seen in the object's own rotated frame. Exact without shear.
    Vec3 scale;
  };
  const Pose& WorldPose() const;

  GameObject* Parent() const { return parent_; }
  // Keeps the world position, rotation and scale by default; null makes the object a root.
  void SetParent(GameObject* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  std::span<GameObject* const> Children() const { return children_; }
  int SiblingIndex() const;

 private:
  friend class GameObject;
  friend class World;
  explicit Transform(GameObject& owner) : owner_(owner) {}
  // Which parts of the world pose a change of this transform's own values leaves to be worked out
  // again: its turn and its scale leave its position where the parent's matrix put it.
  enum PoseParts : uint8_t { POSITION = 1, ROTATION = 2, SCALE = 4, WHOLE_POSE = POSITION | ROTATION | SCALE };
  // The children's poses are all worked out again.
  void Changed(uint8_t parts = WHOLE_POSE);
  // The world pose of this transform and its descendants is to be worked out again (a parent was
  // taken away without a change being announced).
  void PoseStale();
  // A child is listed once: the search stops there (pools hold hundreds, taken from the front).
  void RemoveChild(const GameObject& child);

  // What a moved object's frame reads comes first, close together; the matrix, made only for
  // drawing, comes last.
  GameObject& owner_;
  GameObject* parent_ = nullptr;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  // A stale transform's descendants are wholly stale: a pose is worked out from its parent's.
  mutable uint8_t poseStale_ = WHOLE_POSE;  // PoseParts
  mutable bool matrixStale_ = true;
  mutable Pose pose_{};
  std::vector<GameObject*> children_;
  mutable glm::mat4 matrix_{1.0f};
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool IsTemplate() const { return isTemplate_; }
  bool IsDestroyed() const { return destroyed_; }
  World& GetWorld() const { return world_; }

 private:
  // What handles, moves and activation read comes first, next to the transform; names, tag and
  // components after it.
  World& world_;
  ObjectId id_;
  uint32_t slot_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  bool surviveLoads_ = false;
  int transformWatchers_ = 0;                  // transform changes reach the world's observer only when > 0
  Component* soleTransformWatcher_ = nullptr;  // the watcher, while there is one only and it is known

 public:
  Transform transform;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // Components of type T on this object and its active descendants, depth first.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  std::span<const std::unique_ptr<Component>> Components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class ObjectRef;
  friend struct WorldInternal;
  GameObject(World& world, ObjectId id, uint32_t slot, std::string name, bool isTemplate);
  Component& Attach(std::unique_ptr<Component> component);

  uint32_t listIndex_ = UINT32_MAX;  // in the world's object list (scene objects only)
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
};

// Whether the handle names an object that is there and active in the hierarchy: a screen or a
// panel that is shown.
inline bool Shown(const ObjectRef& object) {
  const GameObject* o = object.Get();
  return o != nullptr && o->ActiveInHierarchy();
}

}  // namespace engine
