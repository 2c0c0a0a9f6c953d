// Scene objects and transforms: hierarchy, world values, activation.
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/core/world_impl.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// ObjectRef

ObjectRef::ObjectRef(const GameObject* object) {
  // For a null or destroyed object the members keep their defaults, so the reference carries id 0,
  // which means none.
  if (object == nullptr || object->IsDestroyed()) return;
  world_ = object->GetWorld().impl_->key;
  slot_ = object->slot_;
  id_ = object->Id();
}

// No object pointer is stored. The world is looked up by its key before anything in it is touched,
// and slot and id are then asked for together.
GameObject* ObjectRef::Get() const {
  const World* world = LiveWorld(world_);
  return world == nullptr ? nullptr : world->impl_->ObjectAt(slot_, id_);
}

// ---------------------------------------------------------------------------------------------
// Transform

void Transform::Changed(uint8_t parts) {
  // Parts add up over several changes until WorldPose works them out. The matrix mixes all three
  // values, so any part makes it stale.
  poseStale_ |= parts;
  matrixStale_ = true;
  if (owner_.transformWatchers_ > 0) {
    if (TransformObserver* observer = owner_.world_.impl_->transformObserver) observer->TransformChanged(owner_);
  }
  // Children go wholly stale because a parent's turn or scale also moves them. The walk does not
  // stop at a child that is already stale, so watched objects further down still reach the
  // observer.
  for (GameObject* child : children_) child->transform.Changed();
}

void Transform::RemoveChild(const GameObject& child) {
  const auto it = std::find(children_.begin(), children_.end(), &child);
  ENGINE_ASSERT(it != children_.end(), "a child is not among its parent's children");
  // Erasing in place keeps the order of the remaining siblings, which Child and SiblingIndex
  // expose. The child's own parent_ is left to the caller.
  if (it != children_.end()) children_.erase(it);
}

void Transform::PoseStale() {
  poseStale_ = WHOLE_POSE;
  matrixStale_ = true;
  for (GameObject* child : children_) child->transform.PoseStale();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Changed(POSITION);
}

// Under a parent scaled unevenly, the world scale follows the object's own turn.
void Transform::SetLocalRotation(const Quat& q) {
  // WorldPose uses the conjugate as the inverse, which holds only for unit length.
  localRotation_ = glm::normalize(q);
  Changed(ROTATION | SCALE);
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Changed(SCALE);
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
  if (!matrixStale_) return matrix_;
  glm::mat4 local = glm::mat4_cast(localRotation_);
  // Scaling the columns equals multiplying by a scale matrix on the right: a point is scaled
  // first, then turned, then moved.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  matrix_ = parent_ == nullptr ? local : parent_->transform.LocalToWorldMatrix() * local;
  matrixStale_ = false;
  return matrix_;
}

namespace {

// Compared exactly: scales that differ by a rounding error just take the longer matrix path in
// WorldPose.
bool IsUniform(const Vec3& s) { return s.x == s.y && s.y == s.z; }

}  // namespace

const Transform::Pose& Transform::WorldPose() const {
  if (poseStale_ == 0) return pose_;
  if (parent_ == nullptr) {
    pose_ = {localPosition_, localRotation_, localScale_};
  } else {
    const Transform& parent = parent_->transform;
    // Recurses up to the root, so every ancestor's pose is current before this one is built on it.
    const Pose& above = parent.WorldPose();
    if ((poseStale_ & POSITION) != 0) {
      const glm::mat4& m = parent.LocalToWorldMatrix();
      const Vec3& p = localPosition_;
      // Summed as the matrix product sums the last column, so it is the bits the matrix holds.
      pose_.position = Vec3(m[0]) * p.x + Vec3(m[1]) * p.y + Vec3(m[2]) * p.z + Vec3(m[3]);
    }
    // Must come before the scale, whose uneven branch reads pose_.rotation.
    if ((poseStale_ & ROTATION) != 0) pose_.rotation = above.rotation * localRotation_;
    if ((poseStale_ & SCALE) != 0) {
      if (IsUniform(above.scale)) {
        pose_.scale = above.scale.x * localScale_;
      } else {
        // Each axis of the matrix, seen in the object's own rotated frame.
        const glm::mat3 axes = glm::mat3_cast(glm::conjugate(pose_.rotation)) * glm::mat3(LocalToWorldMatrix());
        // Only the diagonal is kept; what lies off it is shear. Under a root scaled (2, 1, 1), an
        // unscaled child turned 90 degrees about z has its x axis along world y, so its scale
        // reads (1, 2, 1).
        pose_.scale = {axes[0][0], axes[1][1], axes[2][2]};
      }
    }
  }
  poseStale_ = 0;
  return pose_;
}

void Transform::SetPosition(const Vec3& world) {
  if (parent_ == nullptr) {
    SetLocalPosition(world);
    return;
  }
  const glm::mat4 parentMatrix = parent_->transform.LocalToWorldMatrix();
  ENGINE_CHECK_OR_RETURN(std::fabs(glm::determinant(glm::mat3(parentMatrix))) > 1e-12f, ,
                         "SetPosition of \"{}\": a parent is scaled to nothing; the position stays", owner_.Name());
  // Undoing the translation first keeps the result as exact as the forward computation.
  SetLocalPosition(glm::inverse(glm::mat3(parentMatrix)) * (world - Vec3(parentMatrix[3])));
}

void Transform::SetRotation(const Quat& world) {
  // World rotation is parent times local, so the parent is undone on the left: under a parent
  // turned 30 degrees about y, a world turn of 90 about y is stored as 60.
  SetLocalRotation(parent_ == nullptr ? world : glm::inverse(parent_->transform.Rotation()) * world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  // Each setter announces its own change. If SetPosition refuses because of a flattened parent,
  // the rotation has still been applied.
  SetRotation(q);
  SetPosition(p);
}

Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }
Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

// The delta is turned but not scaled: (0, 0, 2) moves two world units along Forward at any scale.
void Transform::Translate(const Vec3& delta) { SetPosition(Position() + Rotation() * delta); }

GameObject* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  // A root reads 0, the same as a first child.
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->transform.children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

void Transform::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // An object being destroyed stays out of every other object's children (a pooled piece that puts
  // itself back from its own disable or destroy callback would leave a freed child there).
  ENGINE_CHECK_OR_RETURN(!owner_.IsDestroyed(), , "SetParent of \"{}\": it is being destroyed", owner_.Name());
  if (parent != nullptr) {
    ENGINE_CHECK_OR_RETURN(!parent->IsDestroyed(), , "SetParent of \"{}\": the new parent is destroyed", owner_.Name());
    // Starts at the new parent itself, so parenting an object to itself is refused too. A cycle
    // would make the recursion in Changed and WorldPose endless.
    for (GameObject* a = parent; a != nullptr; a = a->transform.parent_) {
      ENGINE_CHECK_OR_RETURN(a != &owner_, , "SetParent of \"{}\": would make it its own ancestor", owner_.Name());
    }
  }
  // The world values must be read while the old parent is still linked.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_ != nullptr) parent_->transform.RemoveChild(owner_);
  parent_ = parent;
  if (parent_ != nullptr) parent_->transform.children_.push_back(&owner_);
  if (keepWorld) {
    const Vec3 parentScale = parent_ != nullptr ? parent_->transform.LossyScale() : Vec3(1.0f);
    // World scale 6 under a parent scale of 2 becomes 3 locally. An axis the parent scales to 0
    // takes the world value instead of dividing by zero.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    localRotation_ = parent_ == nullptr ? worldRotation : glm::inverse(parent_->transform.Rotation()) * worldRotation;
    SetPosition(worldPosition);
  }
  // The parent changed under the whole pose (and under a parent scaled to nothing SetPosition keeps
  // the local position without a word to the watchers).
  Changed();
  // A root counts as having an active parent, and so does a child of a template.
  owner_.world_.impl_->UpdateHierarchyActive(
      owner_, parent_ == nullptr || parent_->ActiveInHierarchy() || parent_->IsTemplate());
}

// ---------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(World& world, ObjectId id, uint32_t slot, std::string name, bool isTemplate)
    : world_(world), id_(id), slot_(slot), isTemplate_(isTemplate), transform(*this), name_(std::move(name)) {}

// Defined here, where Component is a complete type, as destroying the unique_ptrs in components_
// requires.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  // A template only records the flag; its hierarchy state is not updated.
  if (isTemplate_) return;
  const GameObject* p = transform.parent_;
  world_.impl_->UpdateHierarchyActive(*this, p == nullptr || p->ActiveInHierarchy());
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move empties the pointer. It stays valid when components_ grows, since only
  // the pointers move.
  Component& c = *component;
  c.object_ = this;
  c.callbacks_ = c.Callbacks();
  components_.push_back(std::move(component));
  // Comes last, so the component already has its object and callbacks and is listed when it is
  // registered. Components of a template are not registered here.
  if (!isTemplate_) world_.impl_->Register(c);
  return c;
}

}  // namespace engine
