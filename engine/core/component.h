// The base of every component: lifecycle callbacks, routines, delayed calls and messages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Volume;

class Component {
 public:
  Component() = default;
  // A copy (from a template) takes the fields, not the place in a world.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& Object() const { return *object_; }
  Transform& GetTransform() const { return object_->transform; }
  World& GetWorld() const { return object_->GetWorld(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && object_ != nullptr && object_->ActiveInHierarchy(); }

  // Runs the routine's first step at once; it then resumes once per frame until it ends, is
  // stopped, or this component's object is deactivated or destroyed. On an inactive object the
  // routine is not started (logged) and an empty handle is returned.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();
  // Runs `call` after `seconds` of game time, unless this component is deactivated first.
  void Invoke(std::function<void()> call, float seconds);

  // Lifecycle callbacks, raised by the world in the order of the frame.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Volume& /*other*/) {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnDestroy() {}
  // A message sent to this component's object by name; true when this component has that method.
  virtual bool ReceiveMessage(std::string_view /*method*/, const std::string& /*text*/) { return false; }

  // The physics looks up an object's volumes at every move and every hit, where a dynamic_cast
  // (which compares type names as strings when the types differ) would cost more than the move.
  virtual Volume* AsVolume() { return nullptr; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Which per-frame callbacks the concrete type overrides, so the world calls only those.
  virtual uint8_t Callbacks() const = 0;
  // Whether this component is of the type whose key (detail::KindOf) is given, or derives from it:
  // GetComponent asks this of the types made with ComponentOf or ComponentBase, at the cost of a
  // pointer compare for each level, where a dynamic_cast compares type names as strings.
  virtual bool IsOfKind(const void* /*kind*/) const { return false; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;    // in the world's list of components that can start
  bool enabledRaised_ = false;  // OnEnable raised and not yet matched by OnDisable
  uint8_t callbacks_ = 0;
  uint32_t updateIndex_ = UINT32_MAX;
  uint32_t lateUpdateIndex_ = UINT32_MAX;
};

namespace detail {
// One key per component type in the program: the address of a static of its own.
template <class T>
const void* KindOf() {
  static const char key = 0;
  return &key;
}
// A type made with ComponentOf<T> or ComponentBase<T> answers IsOfKind; any other takes a
// dynamic_cast.
template <class T>
concept KnownByKind = requires {
  typename T::ComponentSelf;
}
&&std::is_same_v<typename T::ComponentSelf, T>;

constexpr uint8_t CALLS_UPDATE = 1;
constexpr uint8_t CALLS_LATE_UPDATE = 2;
template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= CALLS_UPDATE;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= CALLS_LATE_UPDATE;
  return mask;
}
}  // namespace detail

// Base of abstract component types that others derive from (Graphic, Volume): GetComponent finds
// their derived types through it cheaply.
template <class Self, class Base = Component>
class ComponentBase : public Base {
 public:
  using ComponentSelf = Self;
  bool IsOfKind(const void* kind) const override { return kind == detail::KindOf<Self>() || Base::IsOfKind(kind); }
};

// Base of concrete components: gives them the copy a template needs and their callback mask.
// Per-frame overrides (Update, LateUpdate) must be public for the mask to see them.
template <class Self, class Base = Component>
class ComponentOf : public ComponentBase<Self, Base> {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
  uint8_t Callbacks() const override { return detail::CallbacksOf<Self>(); }
};

// The component as a T, or null when it is none: a dynamic_cast, made cheap for the types of
// ComponentOf and ComponentBase.
template <class T>
T* ComponentCast(Component* c) {
  using Plain = std::remove_const_t<T>;
  if constexpr (detail::KnownByKind<Plain>) {
    return c != nullptr && c->IsOfKind(detail::KindOf<Plain>()) ? static_cast<Plain*>(c) : nullptr;
  } else {
    return dynamic_cast<Plain*>(c);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

// A reference to a component across frames: null once its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component) : object_(component ? &component->Object() : nullptr), component_(component) {}  // NOLINT
  T* Get() const { return object_.Get() != nullptr ? component_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  for (GameObject* child : transform.Children()) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
