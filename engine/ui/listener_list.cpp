// Guarded calls of UI listeners.
#include "engine/ui/listener_list.h"

#include "engine/core/world.h"

namespace engine {

void ListenerList::AddListener(Listener listener) {
  if (!listener) {
    log::Error("ui: AddListener with an empty listener, ignored");
    return;
  }
  listeners_.push_back(std::move(listener));
}

void ListenerList::Invoke(World& world, const char* what) const {
  // Clicks are rare; the copy keeps the loop safe whatever a listener does to this list.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) world.Guard(what, listener);
}

}  // namespace engine
