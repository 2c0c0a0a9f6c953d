// Routines: multi-frame behaviour as C++20 coroutines owned by a component, resumed by the world
// once per frame (after update). Frames come from a reused pool, so steady frames allocate nothing.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world_key.h"

namespace engine {

class Component;
class RoutineScheduler;
struct Time;

namespace detail {
// Recycles coroutine frames for one world. A routine made while its world runs (a frame, a scene
// load) takes its frame from that world's pool; one made outside any takes it from the heap. A
// frame remembers its pool, and a pool lives on (empty) while frames made from it are still out
// after its world ended, so no frame is ever freed into a pool that has gone.
class FramePool {
 public:
  static FramePool* Make();
  static void Release(FramePool* pool);  // the world is done with it
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size);

  // While one lives on this thread, frames made here come from `pool` (the world being run).
  class Scope {
   public:
    explicit Scope(FramePool* pool);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FramePool* previous_;
  };

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t GRANULE = 64;
  static constexpr std::size_t CLASSES = 32;  // frames up to 2 KiB are pooled
  ~FramePool();
  Node* free_[CLASSES] = {};
  size_t outstanding_ = 0;
  bool released_ = false;
};
}  // namespace detail

// What a routine can wait for: `co_await NextFrame{}`, `co_await WaitSeconds{0.2f}` (game time),
// `co_await WaitRealSeconds{1}` (ignores the time scale), `co_await handle` (another routine).
struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};

// Refers to a started routine; knows when it has finished, and that its world has gone. Stopping a
// finished or stopped handle does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class RoutineScheduler;
  RoutineHandle(WorldKey world, uint32_t index, uint32_t generation)
      : world_(world), index_(index), generation_(generation) {}
  RoutineScheduler* Scheduler() const;
  WorldKey world_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

enum class RoutineWait : uint8_t { None, NextFrame, GameTime, RealTime, Routine };

// The coroutine type. Calling a routine function makes an unstarted routine; Component::StartRoutine
// runs its first step at once.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    uint64_t readyFrame = 0;  // a wait never ends in the frame it began
    double until = 0.0;
    RoutineHandle awaited;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    struct RoutineAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    RoutineAwaiter await_transform(RoutineHandle other);

    static void* operator new(std::size_t size) { return detail::FramePool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) { detail::FramePool::Free(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

// Runs routines for one world. Owned by the world; components reach it through StartRoutine.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, WorldKey world) : time_(time), world_(world) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(const RoutineHandle& handle) const;
  // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
  void ResumeDue();
  size_t RunningCount() const { return active_.size() - releasedSlots_.size(); }

  const Time& GetTime() const { return time_; }

 private:
  struct Slot {
    Routine::Handle handle;
    const Component* owner = nullptr;
    uint32_t generation = 1;
    bool running = false;
    bool executing = false;
    bool stopRequested = false;
  };
  void Resume(uint32_t index);
  void Finish(uint32_t index);
  bool IsDue(const Routine::promise_type& p) const;

  const Time& time_;
  WorldKey world_;
  bool stoppingAll_ = false;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> active_;         // in start order
  std::vector<uint32_t> releasedSlots_;  // finished since the last compaction
};

}  // namespace engine
