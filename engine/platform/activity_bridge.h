// Calls into the phone's running activity by method name: how the game reaches the publisher's SDK.
// The method is chosen by its name and by the types of the arguments, in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of an activity call: text, a 32-bit integer or a double. A text is only read
// during the call.
using ActivityArg = std::variant<std::string_view, int32_t, double>;

class ActivityBridge {
 public:
  virtual ~ActivityBridge() = default;

  // A failing call (no such method, an error inside the activity) is logged by the back-end and
  // answered with the safe default: nothing, false, an empty text.
  virtual void Call(std::string_view method, std::span<const ActivityArg> args) = 0;
  virtual bool CallFlag(std::string_view method, std::span<const ActivityArg> args) = 0;
  virtual std::string CallText(std::string_view method, std::span<const ActivityArg> args) = 0;
};

}  // namespace engine
