// Messages from other threads (the Android side, downloads): queued from anywhere, delivered on the
// main thread to a named method of the active object of that name.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class World;

struct Message {
  std::string objectName;
  std::string methodName;
  std::string text;
};

// The queue is bounded, as its senders are other programs: a message over MAX_MESSAGE_BYTES is
// refused, and once MAX_QUEUED wait for the next frame the ones after them are dropped, each with
// one log line (one a burst for the drops). Log lines quote outside text by its start only.
class MessageQueue {
 public:
  static constexpr size_t MAX_MESSAGE_BYTES = size_t{64} * 1024;  // names and text together
  static constexpr size_t MAX_QUEUED = 1024;

  void Post(std::string objectName, std::string methodName, std::string text);
  // Delivers everything queued so far; messages posted meanwhile wait for the next frame.
  void Deliver(World& world);
  size_t Pending() const;
  // Told of every message as it is delivered, on the main thread, before its method runs (a
  // recording keeps them with their frame). Empty: nobody.
  void SetDeliveryObserver(std::function<void(const Message&)> observer) { observer_ = std::move(observer); }

 private:
  static void DeliverOne(World& world, const Message& m);
  mutable std::mutex mutex_;
  std::vector<Message> queued_;
  std::vector<Message> delivering_;
  size_t dropped_ = 0;  // since the last delivery
  std::function<void(const Message&)> observer_;
};

}  // namespace engine
