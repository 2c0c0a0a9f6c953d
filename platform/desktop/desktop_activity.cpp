// The desktop activity's record of calls and its answers.
#include "platform/desktop/desktop_activity.h"

#include "engine/core/log.h"

namespace platform {

namespace {

// The view borrows the caller's argument and copies nothing, so it must not be kept past the call.
// No arguments, or a first one of another type, give an empty view.
std::string_view FirstText(std::span<const engine::ActivityArg> args) {
  const auto* text = args.empty() ? nullptr : std::get_if<std::string_view>(&args[0]);
  return text != nullptr ? *text : std::string_view();
}

// Only an argument held as int32_t counts: get_if does not convert, so a double such as 40.0 gives
// 0.
int32_t FirstInt(std::span<const engine::ActivityArg> args) {
  const auto* number = args.empty() ? nullptr : std::get_if<int32_t>(&args[0]);
  return number != nullptr ? *number : 0;
}

}  // namespace

DesktopActivity::DesktopActivity() = default;
DesktopActivity::~DesktopActivity() = default;

void DesktopActivity::ShowScreensIn(engine::World* world) {
  // The old screens go before new ones are made, so their destructor first leaves its world's
  // input and gives back the time it holds. A video still playing is dropped without an answer.
  screens_.reset();
  if (world != nullptr) screens_ = std::make_unique<SdkScreens>(*world);
}

void DesktopActivity::Call(std::string_view method, std::span<const engine::ActivityArg> args) {
  // Kept before the name is looked at, so a method that no branch handles is recorded too.
  Keep(method, args);
  if (method == "showVideo") {
    // A video that fails does so at once, as one that could not be loaded; only a watched one plays.
    if (screens_ && videoResult_ == 1) {
      // The result is read when the countdown ends, so a SupplyVideos made during the video
      // changes its answer. The activity owns the screens that hold this callback, so `this`
      // outlives it.
      screens_->PlayVideo([this] { AnswerVideo(); });
    } else {
      AnswerVideo();
    }
  } else if (method == "showBanner" || method == "hideBanner") {
    if (screens_) screens_->ShowBanner(method == "showBanner");
  } else if (method == "exit") {
    if (screens_) {
      screens_->AskToQuit();
    } else {
      engine::log::Info("sdk: exit asked, with no screen to ask the player on");
    }
  } else if (method == "userCustomEvent") {
    engine::log::Info("sdk: analytics event \"{}\"", FirstText(args));
  } else if (method == "shakePhone") {
    engine::log::Info("sdk: the phone vibrates for {} ms", FirstInt(args));
  } else if (method == "nativeLog") {
    engine::log::Info("sdk: native log: {}", FirstText(args));
  }
}

void DesktopActivity::AnswerVideo() {
  if (messages_ == nullptr) return;
  messages_->Post("(zqssdk_callback)", "OnPlayVideoSuc", "{\"videoResult\":" + std::to_string(videoResult_) + "}");
}

bool DesktopActivity::CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) {
  Keep(method, args);
  // The map's transparent std::less<> compares the view directly, with no temporary string.
  const auto found = flags_.find(method);
  return found != flags_.end() && found->second;
}

std::string DesktopActivity::CallText(std::string_view method, std::span<const engine::ActivityArg> args) {
  Keep(method, args);
  const auto found = texts_.find(method);
  return found != texts_.end() ? found->second : std::string();
}

void DesktopActivity::Keep(std::string_view method, std::span<const engine::ActivityArg> args) {
  // At 1024 kept calls the oldest makes room first, so the record never passes its limit.
  if (calls_.size() == MAX_KEPT_CALLS) calls_.pop_front();
  ActivityCall& call = calls_.emplace_back(ActivityCall{.method = std::string(method)});
  for (const engine::ActivityArg& arg : args) {
    std::visit(
        [&call](const auto& value) {
          // A text argument is only a view of the caller's characters, so it is copied into a
          // string to outlive the call. Numbers are stored as they are.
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
