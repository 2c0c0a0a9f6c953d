// Listeners of a UI event such as a button's click, added in code and called in order.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class World;

class ListenerList {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }

  // Calls every listener in the order added; one that throws is logged (as `what`) and the rest
  // still run. Listeners may add or remove listeners, or destroy the owner: the call works on a copy.
  void Invoke(World& world, const char* what) const;

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
