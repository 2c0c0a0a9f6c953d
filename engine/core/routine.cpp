// Routine scheduling and the pool that recycles coroutine frames.
#include "engine/core/routine.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/slots.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {
namespace {

// Each frame carries its pool (null: from the heap) ahead of it, so it goes back where it came from.
struct FrameHeader {
  FramePool* pool;
  alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) unsigned char frame[1];
};
constexpr std::size_t HEADER = offsetof(FrameHeader, frame);

// The pool of the world running on this thread: a context, not state (the pools are the worlds').
thread_local FramePool* currentPool = nullptr;

}  // namespace

FramePool::Scope::Scope(FramePool* pool) : previous_(currentPool) { currentPool = pool; }
FramePool::Scope::~Scope() { currentPool = previous_; }

FramePool* FramePool::Make() { return new FramePool(); }

void FramePool::Release(FramePool* pool) {
  pool->released_ = true;
  if (pool->outstanding_ == 0) delete pool;
}

FramePool::~FramePool() {
  for (Node*& head : free_) {
    while (head != nullptr) {
      Node* next = head->next;
      std::free(head);
      head = next;
    }
  }
}

void* FramePool::Allocate(std::size_t size) {
  FramePool* pool = currentPool;
  const std::size_t c = (size + HEADER + GRANULE - 1) / GRANULE;
  void* block = nullptr;
  if (pool != nullptr && pool->released_) pool = nullptr;
  if (pool != nullptr && c < CLASSES && pool->free_[c] != nullptr) {
    Node* n = pool->free_[c];
    pool->free_[c] = n->next;
    block = n;
  } else {
    // Blocks start on a cache line, so a small frame spans as few lines as it can.
    block = std::aligned_alloc(GRANULE, c * GRANULE);
    if (block == nullptr) throw std::bad_alloc();
  }
  if (pool != nullptr) ++pool->outstanding_;
  auto* header = static_cast<FrameHeader*>(block);
  header->pool = pool;
  return header->frame;
}

void FramePool::Free(void* frame, std::size_t size) {
  auto* header = reinterpret_cast<FrameHeader*>(static_cast<unsigned char*>(frame) - HEADER);
  FramePool* pool = header->pool;
  const std::size_t c = (size + HEADER + GRANULE - 1) / GRANULE;
  if (pool == nullptr) {
    std::free(header);
    return;
  }
  --pool->outstanding_;
  if (pool->released_ || c >= CLASSES) {
    std::free(header);
    if (pool->released_ && pool->outstanding_ == 0) delete pool;
    return;
  }
  Node* n = reinterpret_cast<Node*>(header);
  n->next = pool->free_[c];
  pool->free_[c] = n;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Promise

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("routine failed: {}", e.what());
  } catch (...) {
    log::Error("routine failed: unknown exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait::NextFrame;
  readyFrame = scheduler->GetTime().frameCount + 1;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = RoutineWait::GameTime;
  readyFrame = scheduler->GetTime().frameCount + 1;
  until = scheduler->GetTime().time + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = RoutineWait::RealTime;
  readyFrame = scheduler->GetTime().frameCount + 1;
  until = scheduler->GetTime().unscaledTime + static_cast<double>(w.seconds);
  return {};
}

Routine::promise_type::RoutineAwaiter Routine::promise_type::await_transform(RoutineHandle other) {
  if (!other.IsRunning()) return {true};
  wait = RoutineWait::Routine;
  readyFrame = scheduler->GetTime().frameCount + 1;
  awaited = other;
  return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// ---------------------------------------------------------------------------------------------
// Handle

RoutineScheduler* RoutineHandle::Scheduler() const {
  World* world = LiveWorld(world_);
  return world != nullptr ? &world->Routines() : nullptr;
}

bool RoutineHandle::IsRunning() const {
  const RoutineScheduler* scheduler = Scheduler();
  return scheduler != nullptr && scheduler->IsRunning(*this);
}

void RoutineHandle::Stop() {
  if (RoutineScheduler* scheduler = Scheduler()) scheduler->Stop(*this);
}

// ---------------------------------------------------------------------------------------------
// Scheduler

RoutineScheduler::~RoutineScheduler() { StopAll(); }

void RoutineScheduler::StopAll() {
  // A routine's locals may start routines as they go: those are refused from here on.
  stoppingAll_ = true;
  for (size_t i = 0; i < active_.size(); ++i) Finish(active_[i]);
  active_.clear();
  freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
  releasedSlots_.clear();
  stoppingAll_ = false;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.IsValid() || stoppingAll_) return {};
  const uint32_t index = TakeSlot(slots_, freeSlots_);
  Slot& slot = slots_[index];
  slot.handle = routine.Release();
  slot.handle.promise().scheduler = this;
  slot.owner = owner;
  slot.running = true;
  slot.stopRequested = false;
  active_.push_back(index);
  RoutineHandle handle(world_, index, slot.generation);
  Resume(index);
  return handle;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  if (handle.world_.generation != world_.generation || handle.index_ >= slots_.size()) return false;
  const Slot& s = slots_[handle.index_];
  return s.running && !s.stopRequested && s.generation == handle.generation_;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!IsRunning(handle)) return;
  Slot& s = slots_[handle.index_];
  if (s.executing) {
    // A routine that stops itself ends at its next wait; its frame must not vanish under it.
    s.stopRequested = true;
    return;
  }
  Finish(handle.index_);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  // A stopped routine's locals may start routines as they go, which grows both lists: walk by index
  // and look the slot up again each time. Routines started meanwhile are not this owner's.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    Slot& s = slots_[index];
    if (!s.running || s.owner != owner) continue;
    if (s.executing) {
      s.stopRequested = true;
    } else {
      Finish(index);
    }
  }
}

void RoutineScheduler::Resume(uint32_t index) {
  Routine::Handle h = slots_[index].handle;
  slots_[index].executing = true;
  h.resume();
  // The slot vector may have grown while the routine ran; index again.
  Slot& s = slots_[index];
  s.executing = false;
  if (h.done() || s.stopRequested) Finish(index);
}

void RoutineScheduler::Finish(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.running) return;
  s.running = false;
  s.stopRequested = false;
  s.owner = nullptr;
  ++s.generation;
  Routine::Handle h = std::exchange(s.handle, {});
  // Reused only after the active list dropped it, so no index is ever listed twice.
  releasedSlots_.push_back(index);
  h.destroy();  // last: its locals may start routines, which may move `s`
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p) const {
  if (time_.frameCount < p.readyFrame) return false;
  switch (p.wait) {
    case RoutineWait::None:
    case RoutineWait::NextFrame:
      return true;
    case RoutineWait::GameTime:
      return time_.time >= p.until;
    case RoutineWait::RealTime:
      return time_.unscaledTime >= p.until;
    case RoutineWait::Routine:
      return !p.awaited.IsRunning();
  }
  return true;
}

void RoutineScheduler::ResumeDue() {
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    ENGINE_ASSERT(index < slots_.size(), "an active routine names no slot");
    Slot& s = slots_[index];
    if (!s.running || s.executing) continue;
    if (IsDue(s.handle.promise())) Resume(index);
  }
  if (!releasedSlots_.empty()) {
    std::erase_if(active_, [this](uint32_t index) { return !slots_[index].running; });
    freeSlots_.insert(freeSlots_.end(), releasedSlots_.begin(), releasedSlots_.end());
    releasedSlots_.clear();
  }
}

}  // namespace engine
