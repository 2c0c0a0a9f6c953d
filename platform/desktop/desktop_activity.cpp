// The desktop activity's record of calls and its answers.
#include "platform/desktop/desktop_activity.h"

namespace platform {

void DesktopActivity::Call(std::string_view method, std::span<const engine::ActivityArg> args) {
  Keep(method, args);
  if (method == "showVideo" && messages_ != nullptr) {
    messages_->Post("(zqssdk_callback)", "OnPlayVideoSuc", "{\"videoResult\":" + std::to_string(videoResult_) + "}");
  }
}

bool DesktopActivity::CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) {
  Keep(method, args);
  const auto found = flags_.find(method);
  return found != flags_.end() && found->second;
}

std::string DesktopActivity::CallText(std::string_view method, std::span<const engine::ActivityArg> args) {
  Keep(method, args);
  const auto found = texts_.find(method);
  return found != texts_.end() ? found->second : std::string();
}

void DesktopActivity::Keep(std::string_view method, std::span<const engine::ActivityArg> args) {
  if (calls_.size() == MAX_KEPT_CALLS) calls_.pop_front();
  ActivityCall& call = calls_.emplace_back(ActivityCall{.method = std::string(method)});
  for (const engine::ActivityArg& arg : args) {
    std::visit(
        [&call](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
            call.args.emplace_back(std::string(value));
          } else {
            call.args.emplace_back(value);
          }
        },
        arg);
  }
}

}  // namespace platform
