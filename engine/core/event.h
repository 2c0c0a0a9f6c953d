// Events and the connections that own subscriptions to them. An event is a list of handlers raised
// with arguments, static (one per class) or per object. `Add` returns a Connection that the
// subscriber keeps; dropping or resetting it unsubscribes, so a subscription never outlives its
// subscriber, and a connection is safe to drop after its event is gone.
//
// During a raise a handler may subscribe (the new handler is called from the next raise on),
// unsubscribe any handler, itself included (one not yet called in this raise is not called), raise
// the same event again, or destroy the event's owner (the raise then stops). A handler that throws
// is logged at error level under the event's name and the other handlers still run: the failing
// handler ends at that point, never the raise nor the code that raised it. Raising never
// allocates; subscribing may.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/guard.h"

namespace engine {

namespace detail {

// One subscription. It stays at its address while a raise may call it, whatever the list does.
struct Subscription {
  virtual ~Subscription() = default;
  bool connected = true;
};

// The subscriptions of one event. The event owns it, a raise under way shares it (so an event that
// dies in one of its own handlers leaves the running handler intact), connections only watch it.
class SubscriptionList {
 public:
  void Add(std::unique_ptr<Subscription> subscription) { subscriptions_.push_back(std::move(subscription)); }
  // Marks it at once; frees it at once, or when the outermost raise ends.
  void Disconnect(Subscription& subscription);
  size_t Count() const;

  // A raise walks the subscriptions present when it began; later ones sit past that count.
  size_t BeginRaise() {
    ++raising_;
    return subscriptions_.size();
  }
  Subscription& At(size_t i) const { return *subscriptions_[i]; }
  void EndRaise();

  void Close() { closed_ = true; }
  bool Closed() const { return closed_; }

 private:
  void FreeDisconnected();
  std::vector<std::unique_ptr<Subscription>> subscriptions_;
  int raising_ = 0;           // raises under way, nested ones included, and frees under way
  bool freePending_ = false;  // some are disconnected but not freed yet
  bool closed_ = false;       // the event is gone
};

}  // namespace detail

// Owns one subscription; move-only in use. Unsubscribes when dropped or reset.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  // A copy is not connected: copying a subscriber (a component copied from a template) copies none
  // of its subscriptions. Explicit, so a connection is never copied by accident.
  explicit Connection(const Connection& /*other*/) noexcept {}
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  ~Connection() { Reset(); }

  // Unsubscribes now; safe during a raise, after the event is gone, and when not connected.
  void Reset();
  // True while the handler can still be called: not reset and the event still there.
  bool IsConnected() const;

 private:
  template <class... Args>
  friend class Event;
  Connection(const std::shared_ptr<detail::SubscriptionList>& list, detail::Subscription* subscription)
      : list_(list), subscription_(subscription) {}

  std::weak_ptr<detail::SubscriptionList> list_;
  // Valid while list_ is: only this connection disconnects it, and only then is it freed.
  detail::Subscription* subscription_ = nullptr;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  // `name` heads the log line of a handler that throws ("<name> failed: ...").
  explicit Event(const char* name) : name_(name) {}
  // A copy (in a component copied from a template) has the name, not the subscribers.
  explicit Event(const Event& other) : name_(other.name_) {}
  Event& operator=(const Event&) = delete;
  ~Event() {
    if (list_) list_->Close();
  }

  // Subscribes `handler` until the connection is dropped or reset. An empty handler is logged and
  // gives an unconnected connection.
  Connection Add(Handler handler);
  // Calls the subscribed handlers in the order they were added.
  void Raise(Args... args);
  size_t Count() const { return list_ ? list_->Count() : 0; }

 private:
  struct Slot final : detail::Subscription {
    explicit Slot(Handler h) : handler(std::move(h)) {}
    Handler handler;
  };
  const char* name_ = "Event handler";
  std::shared_ptr<detail::SubscriptionList> list_;  // made by the first Add
};

template <class... Args>
Connection Event<Args...>::Add(Handler handler) {
  ENGINE_CHECK_OR_RETURN(handler, Connection{}, "{}: Add with an empty handler, ignored", name_);
  if (!list_) list_ = std::make_shared<detail::SubscriptionList>();
  auto slot = std::make_unique<Slot>(std::move(handler));
  Slot* subscription = slot.get();
  list_->Add(std::move(slot));
  return Connection(list_, subscription);
}

template <class... Args>
void Event<Args...>::Raise(Args... args) {
  if (!list_) return;
  // Nothing of `this` is read once a handler has run: a handler may destroy this event.
  const std::shared_ptr<detail::SubscriptionList> list = list_;
  const char* name = name_;
  const size_t count = list->BeginRaise();
  for (size_t i = 0; i < count && !list->Closed(); ++i) {
    auto& slot = static_cast<Slot&>(list->At(i));
    if (slot.connected) Guard(name, [&] { slot.handler(args...); });
  }
  list->EndRaise();
}

}  // namespace engine
