// Message queue and main-thread delivery by object and method name.
#include "engine/core/messages.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void MessageQueue::Post(std::string objectName, std::string methodName, std::string text) {
  std::lock_guard lock(mutex_);
  queued_.push_back({std::move(objectName), std::move(methodName), std::move(text)});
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
  }
  for (const Message& m : delivering_) {
    GameObject* target = world.Find(m.objectName);
    if (target == nullptr) {
      log::Error("message {}.{}: no active object named \"{}\"", m.objectName, m.methodName, m.objectName);
      continue;
    }
    bool handled = false;
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < target->Components().size(); ++i) {
      Component& c = *target->Components()[i];
      if (!c.Enabled()) continue;
      bool threw = true;  // a method that throws was found, and its error is logged already
      world.Guard("message", [&] {
        handled = c.ReceiveMessage(m.methodName, m.text) || handled;
        threw = false;
      });
      handled = handled || threw;
      if (target->IsDestroyed()) break;
    }
    if (!handled)
      log::Error("message {}.{}: no method \"{}\" on \"{}\"", m.objectName, m.methodName, m.methodName, m.objectName);
  }
  delivering_.clear();
}

}  // namespace engine
