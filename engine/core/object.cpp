// Scene objects and transforms: hierarchy, world values, activation.
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/volume.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// ObjectRef

ObjectRef::ObjectRef(const GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  world_ = &object->GetWorld();
  slot_ = object->slot_;
  id_ = object->Id();
}

GameObject* ObjectRef::Get() const { return world_ == nullptr ? nullptr : world_->ObjectAt(slot_, id_); }

// ---------------------------------------------------------------------------------------------
// Transform

void Transform::Changed() {
  if (owner_.volumeCount_ > 0) {
    for (const auto& c : owner_.components_) {
      if (auto* v = dynamic_cast<Volume*>(c.get())) owner_.world_.VolumeMoved(*v);
    }
  }
  for (GameObject* child : children_) child->transform.Changed();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  Changed();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Changed();
}

Quat Transform::Rotation() const {
  return parent_ == nullptr ? localRotation_ : parent_->transform.Rotation() * localRotation_;
}

Vec3 Transform::LossyScale() const {
  return parent_ == nullptr ? localScale_ : parent_->transform.LossyScale() * localScale_;
}

Vec3 Transform::Position() const {
  if (parent_ == nullptr) return localPosition_;
  const Transform& p = parent_->transform;
  return p.Position() + p.Rotation() * (p.LossyScale() * localPosition_);
}

void Transform::SetPosition(const Vec3& world) {
  if (parent_ == nullptr) {
    SetLocalPosition(world);
    return;
  }
  const Transform& p = parent_->transform;
  const Vec3 scale = p.LossyScale();
  const Vec3 local = glm::inverse(p.Rotation()) * (world - p.Position());
  SetLocalPosition({scale.x != 0 ? local.x / scale.x : 0.0f, scale.y != 0 ? local.y / scale.y : 0.0f,
                    scale.z != 0 ? local.z / scale.z : 0.0f});
}

void Transform::SetRotation(const Quat& world) {
  SetLocalRotation(parent_ == nullptr ? world : glm::inverse(parent_->transform.Rotation()) * world);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetRotation(q);
  SetPosition(p);
}

Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }
Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }

void Transform::Rotate(const Vec3& degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

void Transform::Translate(const Vec3& delta) { SetPosition(Position() + Rotation() * delta); }

glm::mat4 Transform::LocalToWorldMatrix() const {
  glm::mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = glm::vec4(localPosition_, 1.0f);
  return parent_ == nullptr ? local : parent_->transform.LocalToWorldMatrix() * local;
}

GameObject* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->transform.children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

void Transform::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent != nullptr) {
    if (parent->IsDestroyed()) {
      log::Error("SetParent of \"{}\": the new parent is destroyed", owner_.Name());
      return;
    }
    for (GameObject* a = parent; a != nullptr; a = a->transform.parent_) {
      if (a == &owner_) {
        log::Error("SetParent of \"{}\": would make it its own ancestor", owner_.Name());
        return;
      }
    }
  }
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  if (parent_ != nullptr) std::erase(parent_->transform.children_, &owner_);
  parent_ = parent;
  if (parent_ != nullptr) parent_->transform.children_.push_back(&owner_);
  if (keepWorld) {
    const Vec3 parentScale = parent_ != nullptr ? parent_->transform.LossyScale() : Vec3(1.0f);
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                   parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    localRotation_ = parent_ == nullptr ? worldRotation : glm::inverse(parent_->transform.Rotation()) * worldRotation;
    SetPosition(worldPosition);
  } else {
    Changed();
  }
  owner_.world_.UpdateHierarchyActive(owner_, parent_ == nullptr || parent_->ActiveInHierarchy() || parent_->IsTemplate());
}

// ---------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(World& world, ObjectId id, uint32_t slot, std::string name, bool isTemplate)
    : transform(*this), world_(world), id_(id), slot_(slot), name_(std::move(name)), isTemplate_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (destroyed_ || activeSelf_ == active) return;
  activeSelf_ = active;
  if (isTemplate_) return;
  const GameObject* p = transform.parent_;
  world_.UpdateHierarchyActive(*this, p == nullptr || p->ActiveInHierarchy());
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.callbacks_ = c.Callbacks();
  components_.push_back(std::move(component));
  if (!isTemplate_) world_.Register(c);
  return c;
}

}  // namespace engine
