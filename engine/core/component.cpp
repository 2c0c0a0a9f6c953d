// Component services: routines and delayed calls bound to the component's lifetime.
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Runs coroutines in the world's routine list with the component as owner, a delayed call being a
// routine that waits and then calls. The function is taken by value, so the coroutine keeps its
// own copy through the wait.
Routine DelayedCall(float seconds, std::function<void()> call) {
  co_await WaitSeconds{seconds};
  call();
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
  if (object_ == nullptr || !object_->ActiveInHierarchy() || object_->IsDestroyed()) {
    log::Error("routine not started: object \"{}\" is inactive", object_ != nullptr ? object_->Name() : "?");
    return {};
  }
  return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
  if (object_ != nullptr) GetWorld().Routines().StopOwnedBy(this);
}

void Component::Invoke(std::function<void()> call, float seconds) {
  // On an inactive object the call is dropped with the logged error; the handle is discarded, so
  // StopAllRoutines is the way to cancel.
  StartRoutine(DelayedCall(seconds, std::move(call)));
}

}  // namespace engine
