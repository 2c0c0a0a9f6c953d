// The receiver of the publisher SDK's messages: each arrives on the main thread as a method name and
// one text, addressed to the object "(zqssdk_callback)"; the receiver reads the text by the SDK's
// value rules and calls the matching slot of the SDK facade. A successful SDK start is answered
// with the login request, and an accepted payment is confirmed back to the SDK.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace quintara {

class ZQSSDKCallback : public engine::ComponentOf<ZQSSDKCallback> {
 public:
  static constexpr const char* OBJECT_NAME = "(zqssdk_callback)";
  // No message of the SDK nests more than three levels; anything deeper is refused unread.
  static constexpr int MAX_MESSAGE_DEPTH = 16;

  // Finds the receiver (on an active object of that name, which may carry a derived one such as the
  // test panel) or makes one on a new object that survives scene loads; null when the object found
  // has none, so the next call searches again. Callable from any thread: the lock makes the
  // find-or-create happen once.
  static ZQSSDKCallback* InitCallback(engine::World& world);
  // The receiver in use in this world; null until InitCallback, and again once it is destroyed.
  static ZQSSDKCallback* Instance(engine::World& world);

  // The SDK's messages by name.
  void OnInitSuc(const std::string& text);
  void OnLoginSuc(const std::string& text);
  void OnSwitchLogin(const std::string& text);
  void OnLogout(const std::string& text);
  void OnGetRankInfo(const std::string& text);
  void OnPlayVideoSuc(const std::string& text);
  void OnPaySuc(const std::string& text);
  void OnGetGiftInfo(const std::string& text);
  void OnGetProductInfo(const std::string& text);

  bool ReceiveMessage(std::string_view method, const std::string& text) override;
  void OnDestroy() override;

 private:
  static inline std::mutex _lock;
};

}  // namespace quintara
