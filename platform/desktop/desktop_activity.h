// The activity on desktop play: it keeps the calls the game made and answers each query with what
// was set for its method (false and empty otherwise), as a phone's SDK with nothing to offer would.
// Given a message queue it also answers a rewarded video as the SDK does, with a video message;
// analytics events and native log lines go to the log.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/messages.h"
#include "engine/platform/activity_bridge.h"
#include "platform/desktop/sdk_screens.h"

namespace platform {

// One call as it reached the activity, its texts copied.
struct ActivityCall {
  std::string method;
  std::vector<std::variant<std::string, int32_t, double>> args;
};

// Rewarded videos on desktop play: none on offer, each watched to the end, or each failing.
enum class VideoSupply { None, Available, Fail };

class DesktopActivity final : public engine::ActivityBridge {
 public:
  DesktopActivity();
  ~DesktopActivity() override;
  DesktopActivity(const DesktopActivity&) = delete;
  DesktopActivity& operator=(const DesktopActivity&) = delete;

  // The newest calls are kept; a long run forgets the oldest.
  static constexpr size_t MAX_KEPT_CALLS = 1024;

  void Call(std::string_view method, std::span<const engine::ActivityArg> args) override;
  bool CallFlag(std::string_view method, std::span<const engine::ActivityArg> args) override;
  std::string CallText(std::string_view method, std::span<const engine::ActivityArg> args) override;

  void SetFlag(std::string method, bool value) { flags_[std::move(method)] = value; }
  void SetText(std::string method, std::string text) { texts_[std::move(method)] = std::move(text); }
  const std::deque<ActivityCall>& Calls() const { return calls_; }
  // Where "showVideo" is answered ("OnPlayVideoSuc" to the SDK's receiver, delivered next frame).
  // Null: videos get no answer.
  void AnswerThrough(engine::MessageQueue* messages) { messages_ = messages; }
  // Windowed play: the SDK's screens in that world (a watched video plays for a few seconds before
  // its answer, the banner is a strip, "exit" asks the player). Null: none; videos are answered at
  // once, as headless runs need.
  void ShowScreensIn(engine::World* world);
  const SdkScreens* Screens() const { return screens_.get(); }
  // What the videos on offer come to (the desktop's --video): "getVideoFlag" and the answer's
  // "videoResult" (1: watched to the end, 0: failed).
  void SupplyVideos(VideoSupply supply) {
    flags_["getVideoFlag"] = supply != VideoSupply::None;
    videoResult_ = supply == VideoSupply::Available ? 1 : 0;
  }

 private:
  void Keep(std::string_view method, std::span<const engine::ActivityArg> args);
  void AnswerVideo();

  std::map<std::string, bool, std::less<>> flags_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::deque<ActivityCall> calls_;
  engine::MessageQueue* messages_ = nullptr;
  int videoResult_ = 1;
  std::unique_ptr<SdkScreens> screens_;
};

}  // namespace platform
