// World::Validate: every invariant of the world's bookkeeping, checked from scratch.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/core/world_impl.h"

namespace engine {

// Walks the slots first, then each list back towards the slots, so a mismatch shows from whichever
// side holds it. A failed check is logged and the walk goes on, so one call can report several
// faults.
bool World::Validate() const {
  const Impl& w = *impl_;
  bool ok = true;
  auto broken = [&ok](std::string_view what, std::string_view name) {
    log::Error("world invalid: {} (\"{}\")", what, name);
    ok = false;
  };

  std::vector<bool> isFree(w.slots.size(), false);
  for (uint32_t index : w.freeSlots) {
    // The range test comes first because isFree has one entry per slot. With freeSlots {2, 2}, the
    // second 2 finds its mark already set and is reported.
    if (index >= w.slots.size() || isFree[index]) {
      broken("a free slot is listed twice or out of range", "");
      continue;
    }
    isFree[index] = true;
  }
  size_t live = 0;
  for (uint32_t i = 0; i < w.slots.size(); ++i) {
    const GameObject* o = w.slots[i].object.get();
    if (o == nullptr) {
      if (w.slots[i].id != 0 || !isFree[i]) broken("an empty slot keeps an id or is not free", "");
      continue;
    }
    if (isFree[i]) broken("a slot holding an object is listed as free", o->Name());
    if (o->slot_ != i || o->Id() != w.slots[i].id) broken("slot and object disagree on slot or id", o->Name());
    if (o->destroyed_) broken("a destroyed object still holds its slot", o->Name());
    // Templates hold slots too, but liveObjects counts scene objects only.
    if (!o->isTemplate_) ++live;

    const GameObject* parent = o->transform.parent_;
    if (parent != nullptr) {
      const auto& siblings = parent->transform.children_;
      // Counted rather than searched for, so a child listed twice by its parent is caught as well
      // as one left out.
      if (std::count(siblings.begin(), siblings.end(), o) != 1)
        broken("not once among its parent's children", o->Name());
      if (parent->destroyed_) broken("the parent is destroyed", o->Name());
    }
    for (const GameObject* child : o->transform.children_) {
      if (child->transform.parent_ != o) broken("a child names another parent", child->Name());
      if (child->destroyed_) broken("a child is destroyed", child->Name());
    }
    if (!o->isTemplate_) {
      // Testing one link is enough, since every slot is visited: under an inactive parent, an
      // object with activeSelf_ true must still have activeInHierarchy_ false. A root depends on
      // its own flag alone.
      const bool active = o->activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
      if (o->activeInHierarchy_ != active) broken("active in hierarchy disagrees with its parents", o->Name());
    }
    for (const auto& c : o->components_) {
      if (c->object_ != o) broken("a component names another object", o->Name());
      if (o->isTemplate_) continue;
      if ((c->callbacks_ & detail::CALLS_UPDATE) &&
          (c->updateIndex_ >= w.updates.size() || w.updates[c->updateIndex_] != c.get())) {
        broken("update index out of step", o->Name());
      }
      if ((c->callbacks_ & detail::CALLS_LATE_UPDATE) &&
          (c->lateUpdateIndex_ >= w.lateUpdates.size() || w.lateUpdates[c->lateUpdateIndex_] != c.get())) {
        broken("late update index out of step", o->Name());
      }
      if (c->enabledRaised_ && !c->IsActiveAndEnabled()) broken("enabled raised on an inactive component", o->Name());
      // An object queued for destruction is exempt, as it gets no start any more.
      if (c->enabledRaised_ && !c->started_ && !o->destroyQueued_ && !c->startQueued_) {
        broken("an enabled component that has not started is not queued to start", o->Name());
      }
      // Handles are resolved before comparing, and the whole start list is searched for each scene
      // component.
      const bool listed =
          std::any_of(w.starts.begin(), w.starts.end(), [&](const Ref<Component>& r) { return r.Get() == c.get(); });
      if (c->startQueued_ != listed) broken("queued-to-start flag and start list disagree", o->Name());
    }
  }
  if (live != w.liveObjects) broken("the live object count is off", "");
  size_t listed = 0;
  for (uint32_t i = 0; i < w.objects.size(); ++i) {
    const GameObject* o = w.objects[i];
    if (o == nullptr) continue;
    ++listed;
    if (o->isTemplate_ || o->destroyed_ || w.ObjectAt(o->slot_, o->Id()) != o)
      broken("the object list holds a stray", o->Name());
    // An object has one listIndex_, so if it were listed at both 3 and 7, at least one of the two
    // would be reported.
    if (o->listIndex_ != i) broken("object list index out of step", o->Name());
  }
  // One total covers three lists: two nulls in objects and one in updates must give holes == 3.
  const size_t holes = static_cast<size_t>(std::count(w.objects.begin(), w.objects.end(), nullptr) +
                                           std::count(w.updates.begin(), w.updates.end(), nullptr) +
                                           std::count(w.lateUpdates.begin(), w.lateUpdates.end(), nullptr));
  if (holes != w.holes) broken("the count of holes in the lists is off", "");
  // Listed objects being distinct and live by the checks above, equal counts mean that none is
  // missing from the list.
  if (listed != w.liveObjects) broken("the object list and the live count disagree", "");
  for (const GameObject* t : w.templates) {
    if (!t->isTemplate_ || w.ObjectAt(t->slot_, t->Id()) != t) broken("the template list holds a stray", t->Name());
  }
  for (const ObjectRef& ref : w.pendingDestroy) {
    // A handle that resolves to null is fine here: its object went before the queue was worked
    // through.
    if (const GameObject* o = ref.Get(); o != nullptr && !o->destroyQueued_)
      broken("queued for destruction unflagged", o->Name());
  }
  for (const auto& [type, extension] : w.extensions) {
    // The extension logs its own faults, so only the result is recorded here.
    if (!extension->Validate()) ok = false;
  }
  return ok;
}

}  // namespace engine
