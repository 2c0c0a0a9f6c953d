// Events: lists of subscribers raised with arguments. Subscribers add themselves with a token (the
// subscriber's address) and remove themselves with it, normally when enabled and disabled.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* token, Handler handler) { handlers_.push_back({token, std::move(handler)}); }
  // Removes every handler added with this token; safe while the event is being raised.
  void Remove(const void* token) {
    for (Entry& e : handlers_) {
      if (e.token == token) e.token = nullptr, removed_ = true;
    }
    if (raising_ == 0) Compact();
  }
  // Handlers added while raising are called from the next raise on.
  void Raise(Args... args) {
    ++raising_;
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].token != nullptr) handlers_[i].handler(args...);
    }
    if (--raising_ == 0) Compact();
  }
  size_t Count() const {
    return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(), [](const Entry& e) { return e.token; }));
  }
  void Clear() {
    for (Entry& e : handlers_) e.token = nullptr;
    removed_ = true;
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    const void* token;
    Handler handler;
  };
  void Compact() {
    if (!removed_) return;
    std::erase_if(handlers_, [](const Entry& e) { return e.token == nullptr; });
    removed_ = false;
  }
  std::vector<Entry> handlers_;
  int raising_ = 0;
  bool removed_ = false;
};

}  // namespace engine
