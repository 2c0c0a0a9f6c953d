// Message queue and main-thread delivery by object and method name.
#include "engine/core/messages.h"

#include "engine/core/check.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void MessageQueue::Post(std::string objectName, std::string methodName, std::string text) {
  const size_t bytes = objectName.size() + methodName.size() + text.size();
  if (bytes > MAX_MESSAGE_BYTES) {
    log::Error("message {}.{}: {} bytes, over the limit of {}: refused", log::Prefix(objectName),
               log::Prefix(methodName), bytes, MAX_MESSAGE_BYTES);
    return;
  }
  bool burstBegins = false;
  {
    std::lock_guard lock(mutex_);
    if (queued_.size() < MAX_QUEUED) {
      queued_.push_back({std::move(objectName), std::move(methodName), std::move(text)});
      return;
    }
    burstBegins = dropped_++ == 0;
  }
  if (burstBegins) {
    log::Error(
        "messages: {} wait for the next frame already; more are dropped until it takes them (first dropped: {}.{})",
        MAX_QUEUED, log::Prefix(objectName), log::Prefix(methodName));
  }
}

size_t MessageQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

void MessageQueue::Deliver(World& world) {
  {
    std::lock_guard lock(mutex_);
    if (queued_.empty()) return;
    std::swap(queued_, delivering_);
    dropped_ = 0;  // the next drop begins a new burst
  }
  for (const Message& m : delivering_) {
    if (observer_) observer_(m);
    DeliverOne(world, m);
  }
  delivering_.clear();
}

void MessageQueue::DeliverOne(World& world, const Message& m) {
  const ObjectRef target = world.Find(m.objectName);
  ENGINE_CHECK_OR_RETURN(target, , "message {}.{}: no active object named \"{}\"", log::Prefix(m.objectName),
                         log::Prefix(m.methodName), log::Prefix(m.objectName));
  bool handled = false;
  // By index, and through the handle: a handler may add components to its object or destroy it.
  for (size_t i = 0; target && i < target->Components().size(); ++i) {
    Component& c = *target->Components()[i];
    if (!c.Enabled()) continue;
    bool threw = true;  // a method that throws was found, and its error is logged already
    world.Guard("message", [&] {
      handled = c.ReceiveMessage(m.methodName, m.text) || handled;
      threw = false;
    });
    handled = handled || threw;
  }
  ENGINE_CHECK_OR_RETURN(handled, , "message {}.{}: no method \"{}\" on \"{}\"", log::Prefix(m.objectName),
                         log::Prefix(m.methodName), log::Prefix(m.methodName), log::Prefix(m.objectName));
}

}  // namespace engine
