// Messages from other threads (the Android side, downloads): queued from anywhere, delivered on the
// main thread to a named method of the active object of that name.
#pragma once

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

class MessageQueue {
 public:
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
  std::function<void(const Message&)> observer_;
};

}  // namespace engine
