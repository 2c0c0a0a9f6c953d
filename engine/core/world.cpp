// The world: object lifetimes, the lifecycle callbacks, the frame in its fixed order, scenes.
//
// [SECTION] construction  [SECTION] objects  [SECTION] lifecycle  [SECTION] finds
// [SECTION] frame  [SECTION] scenes  [SECTION] volumes
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/slots.h"
#include "engine/net/http_client.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/volume.h"
#include "engine/platform/unavailable_services.h"
#include "engine/store/key_value_store.h"

namespace engine {
namespace {
std::atomic<ObjectId> nextObjectId{1};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] construction

World::World(const WorldDesc& desc)
    : clock_(desc.clock), random_(desc.seed), routines_(time_), physics_(std::make_unique<CollisionWorld>()) {
  time_.fixedStep = desc.fixedStep;
  if (clock_ == nullptr) {
    ownClock_ = std::make_unique<SteadyClock>();
    clock_ = ownClock_.get();
  }
  store_ = KeyValueStore::Open(desc.storePath);
  silentAudio_ = std::make_unique<SilentAudioBackend>();
  audio_ = silentAudio_.get();
  unavailable_ = std::make_unique<UnavailableServices>();
  SetPlatformServices({});
}

void World::SetAudioBackend(AudioBackend* backend) { audio_ = backend != nullptr ? backend : silentAudio_.get(); }

void World::SetPlatformServices(const PlatformServices& services) { platform_ = unavailable_->Fill(services); }

World::~World() {
  // Downloads are cancelled first, so no answer reaches a component on its way out. Everything
  // else goes with its callbacks, as at quit; then the store is made durable.
  http_.reset();
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_) {
    if (o != nullptr && o->transform.Parent() == nullptr) roots.push_back(o);
  }
  for (GameObject* o : roots) DestroyImmediate(o);
  while (!templates_.empty()) DestroyImmediate(templates_.back());
  graveyard_.clear();
  if (store_) store_->Flush();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] objects

GameObject& World::NewObject(std::string name, bool isTemplate) {
  const uint32_t slot = TakeSlot(slots_, freeSlots_);
  const ObjectId id = nextObjectId.fetch_add(1, std::memory_order_relaxed);
  auto* object = new GameObject(*this, id, slot, std::move(name), isTemplate);
  slots_[slot] = {object, id};
  if (isTemplate) {
    object->activeInHierarchy_ = false;
  } else {
    objects_.push_back(object);
    ++liveObjects_;
  }
  return *object;
}

GameObject* World::ObjectAt(uint32_t slot, ObjectId id) const {
  if (id == 0 || slot >= slots_.size() || slots_[slot].id != id) return nullptr;
  return slots_[slot].object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  const bool isTemplate = parent != nullptr && parent->IsTemplate();
  GameObject& object = NewObject(std::move(name), isTemplate);
  object.transform.children_.reserve(1);  // as in a copy: see CopyTree
  if (parent != nullptr) object.transform.SetParent(parent, false);
  return object;
}

GameObject& World::CreateTemplate(std::string name) {
  GameObject& object = NewObject(std::move(name), true);
  templates_.push_back(&object);
  return object;
}

GameObject& World::CopyTree(const GameObject& original, GameObject* parent) {
  GameObject& copy = NewObject(original.name_, false);
  copy.tag_ = original.tag_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform.localPosition_ = original.transform.localPosition_;
  copy.transform.localRotation_ = original.transform.localRotation_;
  copy.transform.localScale_ = original.transform.localScale_;
  if (parent != nullptr) {
    copy.transform.parent_ = parent;
    parent->transform.children_.push_back(&copy);
  }
  copy.activeInHierarchy_ = copy.activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  // Room for one child more: the ball attaches itself to every new piece it rolls onto, gem or
  // no gem, and that must not allocate in a running frame; the copy is made where allocating is
  // expected.
  copy.transform.children_.reserve(original.transform.children_.size() + 1);
  for (const auto& c : original.components_) copy.Attach(c->Clone());
  for (GameObject* child : original.transform.children_) CopyTree(*child, &copy);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
  CreationScope scope(*this);
  GameObject& copy = CopyTree(original, nullptr);
  if (parent != nullptr) copy.transform.SetParent(parent, false);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  CreationScope scope(*this);
  GameObject& copy = CopyTree(original, nullptr);
  if (parent != nullptr) copy.transform.SetParent(parent, false);
  copy.transform.SetPositionAndRotation(position, rotation);
  return copy;
}

void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyed_ || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  pendingDestroy_.push_back(object);
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  if (GameObject* parent = object->transform.parent_) {
    std::erase(parent->transform.children_, object);
    object->transform.parent_ = nullptr;
  }
  if (object->isTemplate_) std::erase(templates_, object);
  DestroyTree(*object);
}

void World::DestroyTree(GameObject& object) {
  object.destroyed_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!object.isTemplate_) {
      RaiseDisable(c);
      if (c.created_) Guard("OnDestroy", [&] { c.OnDestroy(); });
      routines_.StopOwnedBy(&c);
      Unregister(c);
    }
  }
  // Children go with their parent; a callback may have re-parented some, so take them as they are now.
  while (!object.transform.children_.empty()) {
    GameObject* child = object.transform.children_.back();
    object.transform.children_.pop_back();
    child->transform.parent_ = nullptr;
    if (!child->destroyed_) DestroyTree(*child);
  }
  slots_[object.slot_] = {};
  freeSlots_.push_back(object.slot_);
  if (!object.isTemplate_) {
    auto it = std::find(objects_.begin(), objects_.end(), &object);
    if (it != objects_.end()) *it = nullptr;
    --liveObjects_;
    needsCompaction_ = true;
  }
  graveyard_.emplace_back(&object);
}

void World::SurviveLoads(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  GameObject* root = object;
  while (root->transform.parent_ != nullptr) root = root->transform.parent_;
  root->surviveLoads_ = true;
}

World::CreationScope::~CreationScope() {
  if (--world_.creationDepth_ > 0) return;
  // Callbacks may make more objects; those raise theirs at once since the scope is closed.
  std::vector<Component*> pending;
  pending.swap(world_.pendingCreate_);
  for (Component* c : pending) {
    if (c->object_->destroyed_ || !c->object_->ActiveInHierarchy()) continue;
    world_.RaiseCreate(*c);
    if (c->object_->destroyed_) continue;
    world_.RaiseEnable(*c);
  }
  pending.clear();
  if (world_.pendingCreate_.empty()) world_.pendingCreate_.swap(pending);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] lifecycle

void World::Register(Component& c) {
  if (c.callbacks_ & detail::CALLS_UPDATE) {
    c.updateIndex_ = static_cast<uint32_t>(updates_.size());
    updates_.push_back(&c);
  }
  if (c.callbacks_ & detail::CALLS_LATE_UPDATE) {
    c.lateUpdateIndex_ = static_cast<uint32_t>(lateUpdates_.size());
    lateUpdates_.push_back(&c);
  }
  starts_.push_back(&c);
  if (creationDepth_ > 0) {
    pendingCreate_.push_back(&c);
    return;
  }
  if (!c.object_->ActiveInHierarchy()) return;
  RaiseCreate(c);
  if (!c.object_->destroyed_) RaiseEnable(c);
}

void World::Unregister(Component& c) {
  if (c.updateIndex_ != UINT32_MAX) updates_[c.updateIndex_] = nullptr;
  if (c.lateUpdateIndex_ != UINT32_MAX) lateUpdates_[c.lateUpdateIndex_] = nullptr;
  c.updateIndex_ = c.lateUpdateIndex_ = UINT32_MAX;
  if (!c.started_) std::replace(starts_.begin(), starts_.end(), &c, static_cast<Component*>(nullptr));
  std::replace(pendingCreate_.begin(), pendingCreate_.end(), &c, static_cast<Component*>(nullptr));
  std::erase(pendingCreate_, nullptr);
  needsCompaction_ = true;
}

void World::RaiseCreate(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  Guard("OnCreate", [&] { c.OnCreate(); });
}

void World::RaiseEnable(Component& c) {
  if (c.enabledRaised_ || !c.IsActiveAndEnabled() || !c.created_) return;
  c.enabledRaised_ = true;
  Guard("OnEnable", [&] { c.OnEnable(); });
}

void World::RaiseDisable(Component& c) {
  if (!c.enabledRaised_) return;
  c.enabledRaised_ = false;
  Guard("OnDisable", [&] { c.OnDisable(); });
}

void World::UpdateHierarchyActive(GameObject& object, bool parentActive) {
  if (object.isTemplate_ || object.destroyed_) return;
  const bool nowActive = parentActive && object.activeSelf_;
  if (object.activeInHierarchy_ == nowActive) return;
  object.activeInHierarchy_ = nowActive;
  ActivationChanged(object, nowActive);
  for (size_t i = 0; i < object.transform.children_.size(); ++i) {
    UpdateHierarchyActive(*object.transform.children_[i], object.activeInHierarchy_);
  }
}

void World::ActivationChanged(GameObject& object, bool nowActive) {
  for (size_t i = 0; i < object.components_.size() && !object.destroyed_; ++i) {
    Component& c = *object.components_[i];
    if (nowActive) {
      if (creationDepth_ > 0) {
        pendingCreate_.push_back(&c);
        continue;
      }
      RaiseCreate(c);
      if (!object.destroyed_) RaiseEnable(c);
    } else {
      RaiseDisable(c);
      routines_.StopOwnedBy(&c);
    }
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ == nullptr || object_->IsTemplate() || object_->IsDestroyed()) return;
  World& world = object_->GetWorld();
  if (enabled) {
    if (!object_->ActiveInHierarchy()) return;
    world.RaiseCreate(*this);
    world.RaiseEnable(*this);
  } else {
    world.RaiseDisable(*this);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] finds

GameObject* World::Find(std::string_view name) const {
  for (GameObject* o : objects_) {
    if (o != nullptr && o->ActiveInHierarchy() && o->Name() == name) return o;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : objects_) {
    if (o != nullptr && o->ActiveInHierarchy() && o->CompareTag(tag)) return o;
  }
  return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : objects_) {
    if (o != nullptr && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o);
  }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] frame

void World::Step() {
  if (paused_) return;
  inFrame_ = true;
  // 1. Time.
  float realStep = time_.fixedStep;
  if (realStep <= 0.0f) {
    const double now = clock_->Now();
    realStep = clockStarted_ ? static_cast<float>(now - lastClock_) : 0.0f;
    lastClock_ = now;
    clockStarted_ = true;
  }
  time_.Advance(realStep);
  // 2. Input, the UI's share of it, queued messages.
  input_.Sample(*this);
  if (uiInput_) Guard("UI input", [&] { uiInput_(*this); });
  messages_.Deliver(*this);
  if (http_) http_->Poll();
  // 3. Starts.
  RunStarts();
  // 4. Trigger contacts that began since the last frame.
  ReportContacts();
  // 5. Updates.
  RunUpdates();
  // 6. Routines and delayed calls that are due.
  routines_.ResumeDue();
  // 7. Late updates.
  RunLateUpdates();
  // 8. End-of-frame destruction, a requested scene load, the store's periodic flush.
  EndOfFrame();
  inFrame_ = false;
}

void World::RunStarts() {
  bool any = false;
  for (size_t i = 0; i < starts_.size(); ++i) {
    Component* c = starts_[i];
    if (c == nullptr) {
      any = true;
      continue;
    }
    if (!c->created_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    starts_[i] = nullptr;
    any = true;
    Guard("Start", [&] { c->Start(); });
  }
  if (any) std::erase(starts_, nullptr);
}

void World::ReportContacts() {
  SyncVolumes();
  for (const CollisionWorld::Contact& contact : physics_->UpdateContacts()) {
    Volume* trigger = Volume::FromUserData(*this, contact.triggerUserData, contact.trigger);
    Volume* other = Volume::FromUserData(*this, contact.otherUserData, contact.other);
    if (trigger == nullptr || other == nullptr) continue;
    GameObject& triggerObject = trigger->Object();
    GameObject& otherObject = other->Object();
    const ObjectRef otherRef(&otherObject);
    for (size_t i = 0; i < triggerObject.components_.size() && !triggerObject.destroyed_; ++i) {
      Component& c = *triggerObject.components_[i];
      if (c.IsActiveAndEnabled()) Guard("OnTriggerEnter", [&] { c.OnTriggerEnter(*other); });
    }
    // Both sides are told, even when the trigger's object destroyed itself in its handler: a
    // destroyed object stays in the graveyard until the end of the frame, so `trigger` can still
    // be handed over. The other side is skipped only when its own object has gone.
    if (!otherRef) continue;
    for (size_t i = 0; i < otherObject.components_.size() && !otherObject.destroyed_; ++i) {
      Component& c = *otherObject.components_[i];
      if (c.IsActiveAndEnabled()) Guard("OnTriggerEnter", [&] { c.OnTriggerEnter(*trigger); });
    }
  }
}

void World::RunUpdates() {
  const size_t count = updates_.size();  // components made during updates begin next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = updates_[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) Guard("Update", [&] { c->Update(); });
  }
}

void World::RunLateUpdates() {
  const size_t count = lateUpdates_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = lateUpdates_[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) Guard("LateUpdate", [&] { c->LateUpdate(); });
  }
}

void World::EndOfFrame() {
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) DestroyImmediate(pendingDestroy_[i]);
  pendingDestroy_.clear();
  if (!requestedScene_.empty()) {
    if (asyncSceneDelay_ > 0) {
      --asyncSceneDelay_;
    } else {
      const std::string name = std::move(requestedScene_);
      requestedScene_.clear();
      ReplaceScene(name);
    }
  }
  if (needsCompaction_) Compact();
  FreeGraveyard();
  store_->FlushIfDue(time_.unscaledTime);
}

// An object queued for end-of-frame destruction may have gone another way meanwhile (a scene
// load, DestroyImmediate); its entry must go before its memory does.
void World::FreeGraveyard() {
  if (graveyard_.empty()) return;
  std::erase_if(pendingDestroy_, [](const GameObject* o) { return o->destroyed_; });
  graveyard_.clear();
}

void World::Compact() {
  std::erase(objects_, nullptr);
  std::erase(updates_, nullptr);
  std::erase(lateUpdates_, nullptr);
  for (uint32_t i = 0; i < updates_.size(); ++i) updates_[i]->updateIndex_ = i;
  for (uint32_t i = 0; i < lateUpdates_.size(); ++i) lateUpdates_[i]->lateUpdateIndex_ = i;
  needsCompaction_ = false;
}

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i];
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    for (size_t k = 0; k < o->components_.size() && !o->destroyed_; ++k) {
      Component& c = *o->components_[k];
      if (c.IsActiveAndEnabled()) Guard("OnAppPause", [&] { c.OnAppPause(paused); });
    }
  }
  if (paused) store_->Flush();
  clockStarted_ = false;  // time stood still while away
}

void World::Quit() {
  quitRequested_ = true;
  store_->Flush();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] scenes

HttpClient& World::Http() {
  if (!http_) http_ = std::make_unique<HttpClient>();
  return *http_;
}

void World::RegisterScene(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }

bool World::HasScene(std::string_view name) const { return scenes_.contains(std::string(name)); }

void World::LoadScene(std::string_view name) {
  requestedScene_ = name;
  asyncSceneDelay_ = 0;
}

void World::LoadSceneAsync(std::string_view name) {
  requestedScene_ = name;
  asyncSceneDelay_ = 1;
}

void World::LoadSceneNow(std::string_view name) {
  // Inside a frame the update lists being walked would shrink under the walk.
  if (inFrame_) {
    log::Error("scene \"{}\": LoadSceneNow inside a frame; loaded at the end of the frame instead", name);
    LoadScene(name);
    return;
  }
  ReplaceScene(std::string(name));
  if (needsCompaction_) Compact();
  FreeGraveyard();
}

void World::ReplaceScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log::Error("scene \"{}\" is not known; the open scene stays", name);
    return;
  }
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_) {
    if (o != nullptr && o->transform.Parent() == nullptr && !o->surviveLoads_) roots.push_back(o);
  }
  for (GameObject* o : roots) DestroyImmediate(o);
  for (size_t i = templates_.size(); i-- > 0;) {
    if (i < templates_.size() && !templates_[i]->surviveLoads_) DestroyImmediate(templates_[i]);
  }
  activeScene_ = name;
  ++sceneLoads_;
  CreationScope scope(*this);
  // A builder that throws leaves what it made so far; the frame and the app go on.
  Guard("building scene", [&] { it->second(*this); });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] volumes

void World::VolumeMoved(Volume& volume) {
  if (volume.queuedForSync_) return;
  volume.queuedForSync_ = true;
  movedVolumes_.push_back(&volume);
}

void World::VolumeRemoved(Volume& volume) {
  if (!volume.queuedForSync_) return;
  volume.queuedForSync_ = false;
  std::erase(movedVolumes_, &volume);
}

void World::SyncVolumes() {
  for (Volume* v : movedVolumes_) {
    v->queuedForSync_ = false;
    v->SyncToPhysics();
  }
  movedVolumes_.clear();
}

}  // namespace engine
