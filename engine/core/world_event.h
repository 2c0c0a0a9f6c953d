// An event declared once for the whole program, as a class's static member, with a list of
// handlers of its own in each world: `ScoreManager::ScoreUpdated(world).Raise(score)` reaches the
// handlers added in that world only, so two worlds in one process (tests, a game started again in
// the same process) never hear each other. A world's lists are made on first use and go with it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {

// The events of one world, each by the declaration it belongs to.
class WorldEvents final : public WorldExtension {
 public:
  explicit WorldEvents(World& /*world*/) {}

  template <class E>
  E& Get(const void* declaration, const char* name) {
    for (auto& [key, holder] : events_) {
      if (key == declaration) return static_cast<Holder<E>&>(*holder).event;
    }
    auto holder = std::make_unique<Holder<E>>(name);
    E& event = holder->event;
    events_.emplace_back(declaration, std::move(holder));
    return event;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class E>
  struct Holder final : HolderBase {
    explicit Holder(const char* name) : event(name) {}
    E event;
  };
  std::vector<std::pair<const void*, std::unique_ptr<HolderBase>>> events_;  // a program has a few
};

}  // namespace detail

template <class... Args>
class WorldEvent {
 public:
  // `name` heads the log line of a handler that throws ("<name> failed: ...").
  explicit constexpr WorldEvent(const char* name) : name_(name) {}
  WorldEvent(const WorldEvent&) = delete;
  WorldEvent& operator=(const WorldEvent&) = delete;

  // The world's own event: subscribe to it and raise it as to any Event.
  Event<Args...>& operator()(World& world) const {
    return world.Extension<detail::WorldEvents>().Get<Event<Args...>>(this, name_);
  }

 private:
  const char* name_;
};

}  // namespace engine
