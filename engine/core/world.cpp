// The world: object lifetimes, the lifecycle callbacks, the frame in its fixed order, scenes.
//
// [SECTION] keys  [SECTION] construction  [SECTION] objects  [SECTION] lifecycle  [SECTION] finds
// [SECTION] frame  [SECTION] scenes  [SECTION] extensions  [SECTION] internal
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/check.h"
#include "engine/core/slots.h"
#include "engine/core/world_impl.h"
#include "engine/core/world_internal.h"

namespace engine {
namespace {

// Runs one world's objects from creation to freeing, and the frame that calls their components.
// Objects sit in slots and scene objects also in a flat list; components with updates have lists
// of their own. Callbacks may create and destroy while these lists are walked, so destruction
// leaves null holes, closed later by Compact, and parks dead objects in a graveyard until the
// world is not busy. Creation inside a CreationScope queues components, whose callbacks run when
// the outermost scope closes. Scene loads requested during a frame wait for its end, after the
// walks.
std::atomic<ObjectId> nextObjectId{1};

// ---------------------------------------------------------------------------------------------
// [SECTION] keys

// The table of live worlds. Plain arrays, so a world that ends during static destruction still
// finds it; entries are written under the mutex and read without it on the world's own thread.
constexpr uint32_t MAX_WORLDS = 4096;
// One row of the table. Generation 0 means no live world here; any other value must equal the
// generation in a key for that key to resolve.
struct WorldEntry {
  std::atomic<World*> world{nullptr};
  std::atomic<uint32_t> generation{0};
};
WorldEntry worldEntries[MAX_WORLDS];
// Links freed rows into a list: nextFreeEntry[i] is the row freed before row i, and MAX_WORLDS
// ends the chain.
uint32_t nextFreeEntry[MAX_WORLDS];
uint32_t freeEntryHead = MAX_WORLDS;  // MAX_WORLDS: none freed
uint32_t usedEntries = 0;
// Shared by all rows, so a reused row gets a number that its earlier keys do not carry.
uint32_t lastGeneration = 0;
std::mutex worldEntriesMutex;

// Takes the most recently freed row, else the next unused one. A full table gives a key of
// generation 0, which LiveWorld and UnregisterWorld both turn away.
WorldKey RegisterWorld(World& world) {
  std::lock_guard lock(worldEntriesMutex);
  uint32_t entry = 0;
  if (freeEntryHead != MAX_WORLDS) {
    entry = freeEntryHead;
    freeEntryHead = nextFreeEntry[entry];
  } else if (usedEntries < MAX_WORLDS) {
    entry = usedEntries++;
  } else {
    log::Error("more than {} worlds at once: handles into the new one never resolve", MAX_WORLDS);
    return {};
  }
  // On wrapping past the largest uint32_t the counter skips 0, which is kept for empty rows.
  if (++lastGeneration == 0) lastGeneration = 1;
  // The pointer goes in before the generation. The release store pairs with the acquire load in
  // LiveWorld, so whoever sees the new generation sees the pointer too.
  worldEntries[entry].world.store(&world, std::memory_order_relaxed);
  worldEntries[entry].generation.store(lastGeneration, std::memory_order_release);
  return {entry, lastGeneration};
}

void UnregisterWorld(WorldKey key) {
  // A world that got no row must not free one: row 0 may belong to another world.
  if (key.generation == 0) return;
  std::lock_guard lock(worldEntriesMutex);
  // The reverse order of registering: the row stops matching keys before its pointer is cleared.
  worldEntries[key.entry].generation.store(0, std::memory_order_release);
  worldEntries[key.entry].world.store(nullptr, std::memory_order_relaxed);
  nextFreeEntry[key.entry] = freeEntryHead;
  freeEntryHead = key.entry;
}

}  // namespace

// Turns a key into its world, or null once that world has gone. If row 5 was handed out with
// generation 9 and later reused with 10, the key {5, 9} no longer matches and gives null, not the
// new world.
World* LiveWorld(WorldKey key) {
  if (key.generation == 0 || key.entry >= MAX_WORLDS) return nullptr;
  const WorldEntry& e = worldEntries[key.entry];
  if (e.generation.load(std::memory_order_acquire) != key.generation) return nullptr;
  return e.world.load(std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] construction

World::Impl::Impl(World& w, const WorldDesc& d)
    : world(w),
      desc(d),
      key(RegisterWorld(w)),
      framePool(detail::FramePool::Make()),
      clock(d.clock),
      wallClock(d.wallClock),
      random(d.seed),
      routines(time, key) {
  time.fixedStep = d.fixedStep;
  // Clocks given in the description are borrowed and must outlive their use by the world; only a
  // missing one is made and owned here.
  if (clock == nullptr) {
    ownClock = std::make_unique<SteadyClock>();
    clock = ownClock.get();
  }
  if (wallClock == nullptr) {
    ownWallClock = std::make_unique<SystemWallClock>();
    wallClock = ownWallClock.get();
  }
}

World::World(const WorldDesc& desc) : impl_(std::make_unique<Impl>(*this, desc)) {}

// The order matters: extensions are told while the objects still exist, objects go before the
// extensions they may use, and the key is withdrawn last, so handles still resolve to this world
// inside the ending callbacks.
World::~World() {
  Impl& w = *impl_;
  ENGINE_ASSERT(Validate(), "the world's bookkeeping is broken (see the log)");
  w.ForEachExtension([](WorldExtension& e) { e.Ending(); });
  // Everything goes with its callbacks, as at quit. A callback may make objects even now: those go
  // in the next round, and whatever a runaway chain still leaves is freed with its slot.
  w.tearingDown = true;
  // Roots are collected before any is destroyed, since callbacks change the object list. One that
  // an earlier callback already destroyed is still in the graveyard, so DestroyImmediate can read
  // its flag and skip it.
  std::vector<GameObject*> roots;
  for (int round = 0; round < 8 && (w.liveObjects > 0 || !w.templates.empty()); ++round) {
    roots.clear();
    for (GameObject* o : w.objects) {
      if (o != nullptr && !o->destroyed_ && o->transform.Parent() == nullptr) roots.push_back(o);
    }
    for (GameObject* o : roots) DestroyImmediate(o);
    while (!w.templates.empty()) DestroyImmediate(w.templates.back());
  }
  w.pendingDestroy.clear();
  w.graveyard.clear();
  w.slots.clear();
  w.routines.StopAll();
  // Extensions go newest first, after the objects that used them; the store flushes as it goes.
  while (!w.extensions.empty()) {
    // Gone from the table first: its own ending finds it no more, as it finds no newer one.
    extensionsByKind_[w.extensions.back().first] = nullptr;
    w.extensions.pop_back();
  }
  detail::FramePool::Release(w.framePool);
  UnregisterWorld(w.key);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] objects

GameObject& World::Impl::NewObject(std::string name, bool isTemplate) {
  const uint32_t slot = TakeSlot(slots, freeSlots);
  // Ids come from one counter for all worlds and start at 1, so 0 can mark an empty slot.
  const ObjectId id = nextObjectId.fetch_add(1, std::memory_order_relaxed);
  ENGINE_ASSERT(slots[slot].object == nullptr && slots[slot].id == 0, "a free slot still holds an object");
  slots[slot].object.reset(new GameObject(world, id, slot, std::move(name), isTemplate));
  slots[slot].id = id;
  GameObject* object = slots[slot].object.get();
  // Templates have a slot but no place in the object list. Finds, pause callbacks and the live
  // count therefore pass them by.
  if (isTemplate) {
    object->activeInHierarchy_ = false;
  } else {
    object->listIndex_ = static_cast<uint32_t>(objects.size());
    objects.push_back(object);
    ++liveObjects;
  }
  return *object;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  // A child of a template is itself a template. Only the top one made by CreateTemplate is in the
  // templates list; the rest go with their parent.
  const bool isTemplate = parent != nullptr && parent->IsTemplate();
  GameObject& object = impl_->NewObject(std::move(name), isTemplate);
  object.transform.children_.reserve(1);  // as in a copy: see CopyTree
  if (parent != nullptr) object.transform.SetParent(parent, false);
  return object;
}

GameObject& World::CreateTemplate(std::string name) {
  GameObject& object = impl_->NewObject(std::move(name), true);
  impl_->templates.push_back(&object);
  return object;
}

// Copies an object and everything below it into scene objects, even when the original is a
// template. Components are attached before children are copied, and the survive-loads mark is not
// carried over.
GameObject& World::Impl::CopyTree(const GameObject& original, GameObject* parent) {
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
  // Worked out afresh, because a template is never active in the hierarchy itself. The parent's
  // value is already final here, as children are copied last: an active child under an inactive
  // copy comes out inactive.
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
  // Holds back OnCreate and OnEnable until the whole tree is built and has its parent, so a
  // callback can look up its siblings and children.
  CreationScope scope(*this);
  GameObject& copy = impl_->CopyTree(original, nullptr);
  if (parent != nullptr) copy.transform.SetParent(parent, false);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  CreationScope scope(*this);
  GameObject& copy = impl_->CopyTree(original, nullptr);
  if (parent != nullptr) copy.transform.SetParent(parent, false);
  // Set before the scope closes, so the first callbacks already see the copy at its final pose.
  copy.transform.SetPositionAndRotation(position, rotation);
  return copy;
}

// Only queues: the object stays findable until the end of the frame, but its own components get no
// more Start, Update or LateUpdate. Its children do not carry the flag and run on until then. A
// second call does nothing.
void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyed_ || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  impl_->pendingDestroy.emplace_back(object);
}

// Destroys at once, callbacks included, but the memory stays until FreeGraveyard. The object is
// unlinked from its parent first, so the parent's child list never holds a destroyed object.
void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  if (GameObject* parent = object->transform.parent_) {
    parent->transform.RemoveChild(*object);
    object->transform.parent_ = nullptr;
    object->transform.PoseStale();
  }
  if (object->isTemplate_) std::erase(impl_->templates, object);
  impl_->DestroyTree(*object);
}

// Ends an object and then its children, so a parent's OnDestroy runs while its children are still
// there. Template components get no callbacks, as they were never created or registered.
void World::Impl::DestroyTree(GameObject& object) {
  object.destroyed_ = true;  // from here on it cannot be re-parented: see Transform::SetParent
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!object.isTemplate_) {
      RaiseDisable(c);
      if (c.created_) world.Guard("OnDestroy", [&] { c.OnDestroy(); });
      // Comes after OnDisable and OnDestroy so that routines started by those callbacks are
      // stopped as well.
      routines.StopOwnedBy(&c);
      Unregister(c);
    }
  }
  // Children go with their parent; a callback may have re-parented some, so take them as they are now.
  while (!object.transform.children_.empty()) {
    GameObject* child = object.transform.children_.back();
    object.transform.children_.pop_back();
    child->transform.parent_ = nullptr;
    child->transform.PoseStale();
    if (!child->destroyed_) DestroyTree(*child);
  }
  ENGINE_ASSERT(slots[object.slot_].object.get() == &object, "a destroyed object is not in its slot");
  // The object outlives its slot: a callback further up the stack may belong to it. The slot can
  // be reused at once, and the new id tells its next object from this one.
  graveyard.push_back(std::move(slots[object.slot_].object));
  slots[object.slot_].id = 0;
  freeSlots.push_back(object.slot_);
  if (!object.isTemplate_) {
    ENGINE_ASSERT(object.listIndex_ < objects.size() && objects[object.listIndex_] == &object,
                  "a destroyed scene object is not in the object list");
    // A hole instead of an erase, because a walk over the list may be under way and goes by index.
    // An object with one updating component adds two holes, one here and one in Unregister.
    objects[object.listIndex_] = nullptr;
    --liveObjects;
    ++holes;
  }
}

// Marks the root, because ReplaceScene looks at roots only. The whole tree is kept, but an object
// later moved under an unmarked root goes with that root.
void World::SurviveLoads(GameObject* object) {
  if (object == nullptr || object->destroyed_) return;
  GameObject* root = object;
  while (root->transform.parent_ != nullptr) root = root->transform.parent_;
  root->surviveLoads_ = true;
}

World::CreationScope::CreationScope(World& world) : world_(world) { ++world_.impl_->creationDepth; }

World::CreationScope::~CreationScope() {
  Impl& w = *world_.impl_;
  // Only the outermost scope raises callbacks; an inner one leaves its components queued.
  if (--w.creationDepth > 0) return;
  // Callbacks may make more objects; those raise theirs at once since the scope is closed.
  ++w.callbackDepth;
  std::vector<Ref<Component>> pending;
  pending.swap(w.pendingCreate);
  for (const Ref<Component>& ref : pending) {
    Component* c = ref.Get();
    // Components that went meanwhile are skipped. Those on inactive objects get their OnCreate
    // from ActivationChanged when the object first becomes active.
    if (c == nullptr || !c->object_->ActiveInHierarchy()) continue;
    w.RaiseCreate(*c);
    if (c->object_->destroyed_) continue;
    w.RaiseEnable(*c);
  }
  pending.clear();
  // Hands the emptied buffer back so that the next scope need not allocate, unless callbacks have
  // left new entries in the queue.
  if (w.pendingCreate.empty()) w.pendingCreate.swap(pending);
  --w.callbackDepth;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] lifecycle

void World::Impl::Register(Component& c) {
  if (c.callbacks_ & detail::CALLS_UPDATE) {
    c.updateIndex_ = static_cast<uint32_t>(updates.size());
    updates.push_back(&c);
  }
  if (c.callbacks_ & detail::CALLS_LATE_UPDATE) {
    c.lateUpdateIndex_ = static_cast<uint32_t>(lateUpdates.size());
    lateUpdates.push_back(&c);
  }
  if (creationDepth > 0) {
    pendingCreate.emplace_back(&c);
    return;
  }
  if (!c.object_->ActiveInHierarchy()) return;
  RaiseCreate(c);
  if (!c.object_->destroyed_) RaiseEnable(c);
}

void World::Impl::Unregister(Component& c) {
  if (c.updateIndex_ != UINT32_MAX) {
    ENGINE_ASSERT(updates[c.updateIndex_] == &c, "update index out of step");
    updates[c.updateIndex_] = nullptr;
    ++holes;
  }
  if (c.lateUpdateIndex_ != UINT32_MAX) {
    ENGINE_ASSERT(lateUpdates[c.lateUpdateIndex_] == &c, "late update index out of step");
    lateUpdates[c.lateUpdateIndex_] = nullptr;
    ++holes;
  }
  c.updateIndex_ = c.lateUpdateIndex_ = UINT32_MAX;
}

// Runs once per component and does not ask whether it is enabled: a disabled component on an
// active object still gets OnCreate.
void World::Impl::RaiseCreate(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  world.Guard("OnCreate", [&] { c.OnCreate(); });
}

void World::Impl::RaiseEnable(Component& c) {
  if (c.enabledRaised_ || !c.IsActiveAndEnabled() || !c.created_) return;
  // Set before the callback, so an OnEnable that disables its own component gets its matching
  // OnDisable. Start is queued first too, so components that OnEnable makes start after this one.
  c.enabledRaised_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    starts.emplace_back(&c);
  }
  world.Guard("OnEnable", [&] { c.OnEnable(); });
}

void World::Impl::RaiseDisable(Component& c) {
  if (!c.enabledRaised_) return;
  c.enabledRaised_ = false;
  world.Guard("OnDisable", [&] { c.OnDisable(); });
}

void World::Impl::UpdateHierarchyActive(GameObject& object, bool parentActive) {
  if (object.isTemplate_ || object.destroyed_) return;
  const bool nowActive = parentActive && object.activeSelf_;
  // An unchanged state ends the walk here. When a parent is switched on, a child that is itself
  // switched off stays inactive, and nothing below it is visited.
  if (object.activeInHierarchy_ == nowActive) return;
  object.activeInHierarchy_ = nowActive;
  ActivationChanged(object, nowActive);
  // A child's callback may take it (or an earlier sibling) out of the list: the walk then stays at
  // the same index, so the next sibling is not skipped. Visiting one twice changes nothing.
  auto& children = object.transform.children_;
  for (size_t i = 0; i < children.size();) {
    GameObject* child = children[i];
    // Reads the object's state again instead of using nowActive, since a callback may have
    // switched it back.
    UpdateHierarchyActive(*child, object.activeInHierarchy_);
    if (i < children.size() && children[i] == child) ++i;
  }
}

void World::Impl::ActivationChanged(GameObject& object, bool nowActive) {
  for (size_t i = 0; i < object.components_.size() && !object.destroyed_; ++i) {
    Component& c = *object.components_[i];
    if (nowActive) {
      if (creationDepth > 0) {
        pendingCreate.emplace_back(&c);
        continue;
      }
      RaiseCreate(c);
      if (!object.destroyed_) RaiseEnable(c);
    } else {
      RaiseDisable(c);
      // Deactivating an object ends its components' routines; disabling a single component through
      // SetEnabled does not.
      routines.StopOwnedBy(&c);
    }
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept even where no callback is due, so a copy or a later activation acts on it.
  if (object_ == nullptr || object_->IsTemplate() || object_->IsDestroyed()) return;
  World::Impl& world = *object_->GetWorld().impl_;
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
  for (GameObject* o : impl_->objects) {
    if (o != nullptr && o->ActiveInHierarchy() && o->Name() == name) return o;
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (GameObject* o : impl_->objects) {
    if (o != nullptr && o->ActiveInHierarchy() && o->CompareTag(tag)) return o;
  }
  return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : impl_->objects) {
    if (o != nullptr && o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o);
  }
}

Component* World::FindFirstComponent(bool (*match)(const Component&)) const {
  for (GameObject* o : impl_->objects) {
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->components_) {
      if (match(*c)) return c.get();
    }
  }
  return nullptr;
}

// Tests only the object's activity, so disabled components are visited too. The visitor must not
// create objects or add components: growing either list would break the iteration.
void World::ForEachActiveComponent(void (*visit)(Component&, void*), void* context) const {
  for (GameObject* o : impl_->objects) {
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->components_) visit(*c, context);
  }
}

size_t World::ObjectCount() const { return impl_->liveObjects; }

// ---------------------------------------------------------------------------------------------
// [SECTION] frame

void World::Step() {
  Impl& w = *impl_;
  if (w.paused) return;
  ENGINE_CHECK_OR_RETURN(!w.Busy(), , "Step inside a frame or a callback: ignored");
  const detail::FramePool::Scope pool(w.framePool);
  w.inFrame = true;
  // 1. Time.
  float realStep = w.time.fixedStep;
  if (realStep <= 0.0f) {
    const double now = w.clock->Now();
    // The first reading has nothing to be measured from, so it gives a step of 0. With readings of
    // 10.0 and then 10.5 the steps are 0 and 0.5, and Time::Advance cuts the second to a third of
    // a second.
    realStep = w.clockStarted ? static_cast<float>(now - w.lastClock) : 0.0f;
    w.lastClock = now;
    w.clockStarted = true;
  }
  w.time.Advance(realStep);
  // 2. Input, the UI's share of it, queued messages and answers.
  w.input.Sample(*this);
  if (w.uiInput) Guard("UI input", [&] { w.uiInput(*this); });
  w.messages.Deliver(*this);
  w.ForEachExtension([](WorldExtension& e) { e.AfterMessages(); });
  // 3. Starts.
  w.RunStarts();
  // 4. Trigger contacts that began since the last frame.
  w.ForEachExtension([](WorldExtension& e) { e.ReportContacts(); });
  // 5. Updates.
  w.RunUpdates();
  // 6. Routines and delayed calls that are due.
  w.routines.ResumeDue();
  // 7. Late updates.
  w.RunLateUpdates();
  // 8. End-of-frame destruction, a requested scene load, the extensions' end of frame.
  w.EndOfFrame();
  // Must come before FreeGraveyard, which does nothing while the world is busy.
  w.inFrame = false;
  w.FreeGraveyard();
#ifdef ENGINE_VALIDATE
  if (!Validate())
    detail::AssertFailed("Validate()", "a frame broke the world's bookkeeping (see the log)", __FILE__, __LINE__);
#endif
}

void World::Impl::RunStarts() {
  // Components that become able to start during a start (made or enabled by it) start in this pass.
  while (!starts.empty()) {
    // The two lists trade buffers, so starts queued by a Start go into the other one and are
    // picked up by the next turn of the loop.
    startsRunning.swap(starts);
    for (const Ref<Component>& ref : startsRunning) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      // Cleared before the tests: a component disabled before its Start drops out here, and
      // RaiseEnable can queue it again later.
      c->startQueued_ = false;
      if (c->started_ || !c->created_ || !c->IsActiveAndEnabled() || c->object_->destroyQueued_) continue;
      c->started_ = true;
      world.Guard("Start", [&] { c->Start(); });
    }
    startsRunning.clear();
  }
}

void World::Impl::RunUpdates() {
  const size_t count = updates.size();  // components made during updates begin next frame
  for (size_t i = 0; i < count; ++i) {
    // Indexed, because a callback may append and move the buffer. Unregister nulls entries without
    // shifting them, so no component is skipped or run twice.
    Component* c = updates[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled() && !c->object_->destroyQueued_) {
      world.Guard("Update", [&] { c->Update(); });
    }
  }
}

void World::Impl::RunLateUpdates() {
  const size_t count = lateUpdates.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = lateUpdates[i];
    if (c != nullptr && c->started_ && c->IsActiveAndEnabled() && !c->object_->destroyQueued_) {
      world.Guard("LateUpdate", [&] { c->LateUpdate(); });
    }
  }
}

void World::Impl::EndOfFrame() {
  // Objects queued meanwhile (by a destroy callback) go in this pass too.
  for (size_t i = 0; i < pendingDestroy.size(); ++i) world.DestroyImmediate(pendingDestroy[i].Get());
  pendingDestroy.clear();
  if (!requestedScene.empty()) {
    // LoadSceneAsync sets 1: the end of the requesting frame counts it down to 0, and the end of
    // the next one loads. LoadScene sets 0 and loads at the first end of frame.
    if (asyncSceneDelay > 0) {
      --asyncSceneDelay;
    } else {
      const std::string name = std::move(requestedScene);
      // Cleared before the load, so a scene requested by a destroy callback or by the builder is
      // kept for the next end of frame.
      requestedScene.clear();
      ReplaceScene(name);
    }
  }
  CompactIfSparse();
  ForEachExtension([](WorldExtension& e) { e.AfterFrame(); });
}

void World::Impl::FreeGraveyard() {
  if (!graveyard.empty() && !Busy()) graveyard.clear();
}

void World::Impl::Compact() {
  if (holes == 0) return;
  std::erase(objects, nullptr);
  std::erase(updates, nullptr);
  std::erase(lateUpdates, nullptr);
  // Every entry moved, so the index stored in each object and component must be rewritten before
  // the next removal uses it.
  for (uint32_t i = 0; i < objects.size(); ++i) objects[i]->listIndex_ = i;
  for (uint32_t i = 0; i < updates.size(); ++i) updates[i]->updateIndex_ = i;
  for (uint32_t i = 0; i < lateUpdates.size(); ++i) lateUpdates[i]->lateUpdateIndex_ = i;
  holes = 0;
}

void World::Impl::CompactIfSparse() {
  const size_t entries = objects.size() + updates.size() + lateUpdates.size();
  // Waits until half the entries are holes, so the cost is spread over many removals: with 10
  // objects, 4 updates and 2 late updates it compacts from 8 holes on.
  if (2 * holes >= entries) Compact();
}

void World::SetPaused(bool paused) {
  Impl& w = *impl_;
  if (w.paused == paused) return;
  const detail::FramePool::Scope pool(w.framePool);
  w.paused = paused;
  for (size_t i = 0; i < w.objects.size(); ++i) {
    GameObject* o = w.objects[i];
    if (o == nullptr || !o->ActiveInHierarchy()) continue;
    for (size_t k = 0; k < o->components_.size() && !o->destroyed_; ++k) {
      Component& c = *o->components_[k];
      if (c.IsActiveAndEnabled()) Guard("OnAppPause", [&] { c.OnAppPause(paused); });
    }
  }
  w.ForEachExtension([paused](WorldExtension& e) { e.Paused(paused); });
  // The next clock reading starts afresh with a step of 0, so the time away is not played.
  w.clockStarted = false;  // time stood still while away
}

bool World::IsPaused() const { return impl_->paused; }

void World::Quit() {
  impl_->quitRequested = true;
  impl_->ForEachExtension([](WorldExtension& e) { e.Quitting(); });
}

bool World::QuitRequested() const { return impl_->quitRequested; }

void World::EnterCallback() { ++impl_->callbackDepth; }
void World::LeaveCallback() { --impl_->callbackDepth; }

// ---------------------------------------------------------------------------------------------
// [SECTION] scenes

void World::RegisterScene(std::string name, SceneBuilder build) { impl_->scenes[std::move(name)] = std::move(build); }

bool World::HasScene(std::string_view name) const { return impl_->scenes.contains(std::string(name)); }

// Only notes the name, and a later request replaces an earlier one. An unknown name is reported
// when the load is due.
void World::LoadScene(std::string_view name) {
  impl_->requestedScene = name;
  impl_->asyncSceneDelay = 0;
}

void World::LoadSceneAsync(std::string_view name) {
  impl_->requestedScene = name;
  impl_->asyncSceneDelay = 1;
}

void World::LoadSceneNow(std::string_view name) {
  // Inside a frame or a callback (a load in progress included), what is being walked or run would
  // be destroyed under the walk.
  if (impl_->Busy()) {
    LoadScene(name);
    ENGINE_CHECK_OR_RETURN(false, , "scene \"{}\": LoadSceneNow inside a frame; loaded at the end of the frame instead",
                           name);
  }
  const detail::FramePool::Scope pool(impl_->framePool);
  impl_->ReplaceScene(std::string(name));
  impl_->Compact();
  impl_->FreeGraveyard();
}

const std::string& World::ActiveSceneName() const { return impl_->activeScene; }
int World::SceneLoadCount() const { return impl_->sceneLoads; }

void World::Impl::ReplaceScene(const std::string& name) {
  auto it = scenes.find(name);
  // Checked before anything is destroyed, so a wrong name costs nothing.
  ENGINE_CHECK_OR_RETURN(it != scenes.end(), , "scene \"{}\" is not known; the open scene stays", name);
  std::vector<GameObject*> roots;
  for (GameObject* o : objects) {
    if (o != nullptr && o->transform.Parent() == nullptr && !o->surviveLoads_) roots.push_back(o);
  }
  for (GameObject* o : roots) world.DestroyImmediate(o);
  // Backwards, because DestroyImmediate erases the template from this list and shifts only entries
  // already visited.
  for (size_t i = templates.size(); i-- > 0;) {
    if (i < templates.size() && !templates[i]->surviveLoads_) world.DestroyImmediate(templates[i]);
  }
  activeScene = name;
  ++sceneLoads;
  // Closes after the builder returns, so OnCreate runs with the whole scene in place.
  CreationScope scope(world);
  // A builder that throws leaves what it made so far; the frame and the app go on.
  world.Guard("building scene", [&] { it->second(world); });
}

// ---------------------------------------------------------------------------------------------
// [SECTION] services

const WorldDesc& World::Desc() const { return impl_->desc; }
Time& World::GetTime() { return impl_->time; }
const Time& World::GetTime() const { return impl_->time; }
Random& World::GetRandom() { return impl_->random; }
WallClock& World::GetWallClock() { return *impl_->wallClock; }
Input& World::GetInput() { return impl_->input; }
MessageQueue& World::Messages() { return impl_->messages; }
RoutineScheduler& World::Routines() { return impl_->routines; }
Screen& World::GetScreen() { return impl_->screen; }
void World::SetUiInputHandler(std::function<void(World&)> handler) { impl_->uiInput = std::move(handler); }

// ---------------------------------------------------------------------------------------------
// [SECTION] extensions

uint32_t World::NextExtensionKind() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

WorldExtension& World::AddExtension(uint32_t kind, std::unique_ptr<WorldExtension> extension) {
  // Kind numbers are shared by all worlds, so a table may have gaps: adding kind 5 to an empty one
  // makes six entries, with 0 to 4 null. The table only points; the list below owns.
  if (kind >= extensionsByKind_.size()) extensionsByKind_.resize(kind + 1, nullptr);
  extensionsByKind_[kind] = extension.get();
  return *impl_->extensions.emplace_back(kind, std::move(extension)).second;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] internal

uint64_t WorldInternal::ObjectKey(const GameObject& object) {
  // Slot in the high half, id in the low half: slot 3 with id 7 gives 0x0000000300000007. The id
  // keeps the key from naming a later object in the same slot.
  return (static_cast<uint64_t>(object.slot_) << 32) | static_cast<uint32_t>(object.Id());
}

GameObject* WorldInternal::ObjectAt(const World& world, uint64_t key) {
  return world.impl_->ObjectAt(static_cast<uint32_t>(key >> 32), static_cast<ObjectId>(key & 0xffffffffu));
}

void WorldInternal::SetTransformObserver(World& world, TransformObserver* observer) {
  world.impl_->transformObserver = observer;
}

void WorldInternal::WatchTransform(Component& watcher, bool watch) {
  GameObject& object = watcher.Object();
  // Adding A gives a count of 1 with A as sole watcher; adding B gives 2 and null; removing B
  // gives 1 and still null. The count, not the pointer, tells whether anyone watches.
  object.transformWatchers_ += watch ? 1 : -1;
  // Once a second one came, which of them is left alone after a removal is not kept.
  object.soleTransformWatcher_ = watch && object.transformWatchers_ == 1 ? &watcher : nullptr;
}

}  // namespace engine
