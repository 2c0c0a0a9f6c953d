// Subscription lists and connections: the parts of events that do not depend on the arguments.
#include "engine/core/event.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace detail {

void SubscriptionList::Disconnect(Subscription& subscription) {
  subscription.connected = false;
  freePending_ = true;
  if (raising_ == 0) FreeDisconnected();
}

size_t SubscriptionList::Count() const {
  return static_cast<size_t>(
      std::count_if(subscriptions_.begin(), subscriptions_.end(), [](const auto& s) { return s->connected; }));
}

void SubscriptionList::EndRaise() {
  ENGINE_ASSERT(raising_ > 0, "a raise ended that never began");
  if (--raising_ == 0 && freePending_) FreeDisconnected();
}

void SubscriptionList::FreeDisconnected() {
  // Freeing a handler frees what it captured, which may drop other connections to this list: while
  // busy here those are only marked, and picked up by the next pass.
  ++raising_;
  while (std::exchange(freePending_, false)) {
    for (size_t i = 0; i < subscriptions_.size();) {
      if (subscriptions_[i]->connected) {
        ++i;
        continue;
      }
      const std::unique_ptr<Subscription> freed = std::move(subscriptions_[i]);
      subscriptions_.erase(subscriptions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  --raising_;
}

}  // namespace detail

Connection::Connection(Connection&& other) noexcept
    : list_(std::move(other.list_)), subscription_(std::exchange(other.subscription_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    Reset();
    list_ = std::move(other.list_);
    subscription_ = std::exchange(other.subscription_, nullptr);
  }
  return *this;
}

void Connection::Reset() {
  if (subscription_ == nullptr) return;
  if (const std::shared_ptr<detail::SubscriptionList> list = list_.lock()) list->Disconnect(*subscription_);
  list_.reset();
  subscription_ = nullptr;
}

bool Connection::IsConnected() const {
  const std::shared_ptr<detail::SubscriptionList> list = list_.lock();
  return list != nullptr && !list->Closed() && subscription_->connected;
}

}  // namespace engine
