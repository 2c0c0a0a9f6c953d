// Fuzz target: arbitrary text to each of the SDK's nine message handlers. The first byte picks the
// handler, the rest is the message's text. Every slot of the facade is set, so a message that
// reads goes all the way to its callback and its answers to the SDK.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/world_platform.h"
#include "game/services/zqs_sdk_callback.h"
#include "game/services/zqs_sdk_interface.h"
#include "platform/desktop/desktop_platform.h"

namespace {

constexpr const char* MESSAGES[] = {"OnInitSuc",      "OnLoginSuc", "OnSwitchLogin", "OnLogout",        "OnGetRankInfo",
                                    "OnPlayVideoSuc", "OnPaySuc",   "OnGetGiftInfo", "OnGetProductInfo"};

struct Game {
  platform::DesktopPlatform phone;
  engine::World world;
  quintara::ZQSSDKCallback* receiver = nullptr;

  Game() {
    engine::log::SetQuiet(true);
    engine::SetPlatformServices(world, phone.Services());
    quintara::ZQSSDKInterface& sdk = quintara::ZQSSDKInterface::Instance(world);
    sdk.Init();
    receiver = quintara::ZQSSDKCallback::Instance(world);
    sdk.OnLoginSuc = [](const quintara::ZQSLoginResult& r) {
      volatile size_t n = r.token ? r.token->size() : 0;
      (void)n;
    };
    sdk.OnLogout = [] {};
    sdk.OnVideoCallBack = [](quintara::CallBackStatus) {};
    sdk.OnGetRankInfo = [](const std::string&) {};
    sdk.OnPayCallBack = [](quintara::CallBackStatus, int32_t) {};
    sdk.OnGetGiftInfo = [](int32_t, const std::string&, const std::string&) {};
    sdk.OnPriceData = [&sdk] {
      volatile int price = sdk.GetPriceData(2, 0);
      (void)price;
    };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  if (size == 0) return 0;
  const char* message = MESSAGES[data[0] % std::size(MESSAGES)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  game.receiver->ReceiveMessage(message, text);
  return 0;
}
