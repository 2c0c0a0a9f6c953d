// Listeners of a UI event such as a button's click: an event whose connections the widget keeps,
// so a listener added in code lives as long as the widget unless removed. Invoking follows the
// event's rules: listeners run in the order added, one that throws is logged and the rest still
// run, and a listener may add or remove listeners (those removed before their turn are not called)
// or destroy the widget (the invoke then stops).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class ListenerList {
 public:
  using Listener = std::function<void()>;

  ListenerList() : event_("UI listener") {}
  // `name` heads the log line of a listener that throws.
  explicit ListenerList(const char* name) : event_(name) {}
  // A copy (a widget copied from a template) has the name, not the listeners: those belong to
  // whoever added them to the original.
  explicit ListenerList(const ListenerList& other) : event_(other.event_) {}
  ListenerList& operator=(const ListenerList&) = delete;

  void AddListener(Listener listener) {
    Connection connection = event_.Add(std::move(listener));
    if (connection.IsConnected()) listeners_.push_back(std::move(connection));
  }
  void RemoveAllListeners() {
    // Dropped off the list first: freeing a listener may reach back into this list.
    const std::vector<Connection> dropped = std::move(listeners_);
  }
  size_t Count() const { return event_.Count(); }
  void Invoke() { event_.Raise(); }

 private:
  Event<> event_;
  std::vector<Connection> listeners_;
};

}  // namespace engine
