// Routine scheduling and the pool that recycles coroutine frames.
#include "engine/core/routine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <exception>
#include <new>

#include "engine/core/log.h"
#include "engine/core/slots.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Coroutine frames of the same size class are recycled through free lists; they are only ever
// made and freed on the main thread, but thread_local keeps test threads apart.
class FramePool {
 public:
  static constexpr std::size_t GRANULE = 64;
  static constexpr std::size_t CLASSES = 32;  // frames up to 2 KiB are pooled

  void* Allocate(std::size_t size) {
    const std::size_t c = (size + GRANULE - 1) / GRANULE;
    if (c < CLASSES && free_[c] != nullptr) {
      Node* n = free_[c];
      free_[c] = n->next;
      return n;
    }
    void* p = std::malloc(c * GRANULE);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }

  void Free(void* p, std::size_t size) {
    const std::size_t c = (size + GRANULE - 1) / GRANULE;
    if (c >= CLASSES) {
      std::free(p);
      return;
    }
    Node* n = static_cast<Node*>(p);
    n->next = free_[c];
    free_[c] = n;
  }

  ~FramePool() {
    for (Node*& head : free_) {
      while (head != nullptr) {
        Node* next = head->next;
        std::free(head);
        head = next;
      }
    }
  }

 private:
  struct Node {
    Node* next;
  };
  Node* free_[CLASSES] = {};
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Promise

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) { Pool().Free(p, size); }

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

bool RoutineHandle::IsRunning() const { return scheduler_ != nullptr && scheduler_->IsRunning(*this); }

void RoutineHandle::Stop() {
  if (scheduler_ != nullptr) scheduler_->Stop(*this);
}

// ---------------------------------------------------------------------------------------------
// Scheduler

RoutineScheduler::~RoutineScheduler() {
  for (Slot& s : slots_) {
    if (s.running && s.handle) s.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.IsValid()) return {};
  const uint32_t index = TakeSlot(slots_, freeSlots_);
  Slot& slot = slots_[index];
  slot.handle = routine.Release();
  slot.handle.promise().scheduler = this;
  slot.owner = owner;
  slot.running = true;
  slot.stopRequested = false;
  active_.push_back(index);
  RoutineHandle handle(this, index, slot.generation);
  Resume(index);
  return handle;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  if (handle.scheduler_ != this || handle.index_ >= slots_.size()) return false;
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
  for (uint32_t index : active_) {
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
  h.destroy();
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
