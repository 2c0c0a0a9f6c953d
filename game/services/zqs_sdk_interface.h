// The facade of the publisher's SDK: every SDK operation, one callback slot for each kind of answer
// the SDK sends back, and the price table it pushes. SDKInterfaceAndroid turns the operations into
// activity calls; ZQSSDKCallback turns the SDK's messages into calls of the slots.
//
// A caller that wants an answer assigns its slot before it calls the operation:
//
//   ZQSSDKInterface& sdk = ZQSSDKInterface::Instance(world);
//   sdk.OnVideoCallBack = [](CallBackStatus status) { ... };
//   sdk.ShowVideo();
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/services/call_back_status.h"
#include "game/services/point_configlist.h"
#include "game/services/share_params.h"
#include "game/services/zqs_extra_game_data.h"
#include "game/services/zqs_login_result.h"
#include "game/services/zqs_pay_params.h"

namespace quintara {

class ZQSSDKInterface {
 public:
  using LoginSucHandler = std::function<void(const ZQSLoginResult& data)>;
  using LogoutHandler = std::function<void()>;
  using VideoHandler = std::function<void(CallBackStatus status)>;
  using RankInfo = std::function<void(const std::string& str)>;
  using PayHandler = std::function<void(CallBackStatus status, int32_t productId)>;
  using GetGiftInfo = std::function<void(int32_t propNumber, const std::string& msg, const std::string& type)>;
  using PriceData = std::function<void()>;

  // The world's facade, made (as the Android implementation, on the world's activity) on first use
  // and kept until the world ends.
  static ZQSSDKInterface& Instance(engine::World& world);

  ZQSSDKInterface(const ZQSSDKInterface&) = delete;
  ZQSSDKInterface& operator=(const ZQSSDKInterface&) = delete;
  virtual ~ZQSSDKInterface() = default;

  // Pushed by the SDK: nothing until the first product-info message, replaced whole by each.
  std::optional<std::vector<PointConfiglist>> PointConfig;
  // One handler per slot: assigning replaces the one before; nothing clears a slot after use.
  LoginSucHandler OnLoginSuc;
  LogoutHandler OnLogout;
  VideoHandler OnVideoCallBack;
  RankInfo OnGetRankInfo;
  PayHandler OnPayCallBack;
  GetGiftInfo OnGetGiftInfo;
  PriceData OnPriceData;

  // The Price (or Quantity) of the first entry whose BillingPoint is `x`; the default without one.
  int GetPriceData(int x, int defaultPrice) const;
  int GetQuantityData(int x, int defaultPrice) const;

  // Makes sure the callback receiver exists, so it is there before the SDK sends anything.
  virtual void Init();
  virtual void Login() = 0;
  virtual void ShowBanner() = 0;
  virtual void ShowInters() = 0;
  virtual void ShowSplash() = 0;
  virtual void ShowVideo() = 0;
  virtual void HideBanner() = 0;
  virtual bool GetIntersFlag() = 0;
  virtual bool GetSplashFlag() = 0;
  virtual bool GetVideoFlag() = 0;
  virtual bool GetRateFlag() = 0;
  virtual bool Logout() = 0;
  virtual bool ShowAccountCenter() = 0;
  virtual void SubmitGameData(const ZQSExtraGameData& data) = 0;
  virtual bool SDKExit() = 0;
  virtual void Pay(const ZQSPayParams& data) = 0;
  virtual bool IsSupportExit() = 0;
  virtual bool IsSupportAccountCenter() = 0;
  virtual bool IsSupportLogout() = 0;
  virtual void Evaluation() = 0;
  virtual void NativeLog(const std::string& str) = 0;
  virtual void Share(const ShareParams& shareParams) = 0;
  virtual void StartLevel(const std::string& num) = 0;
  virtual void FinishLevel(const std::string& num) = 0;
  virtual bool GetElectFlag() = 0;
  virtual void ShowElect(const std::string& partName) = 0;
  virtual void GetDownloadUrl(const std::string& partID) = 0;
  virtual void PushMsg(const std::string& ticker, const std::string& title, const std::string& content) = 0;
  virtual void SetPropDeliveredComplete(const std::string& orderId) = 0;
  virtual void FailLevel(const std::string& num) = 0;
  virtual void UserUseBoosterInfo(const std::string& item, int num, double price) = 0;
  virtual void UserBuyBoosterInfo(const std::string& item, int num, double price) = 0;
  virtual void UserCustomEvent(const std::string& eventName) = 0;
  virtual void ExchangeGift(const std::string& code) = 0;
  virtual void UploadUserInfo(const std::string& level, const std::string& buff, const std::string& coin) = 0;
  virtual void ShakePhone(int tm) = 0;
  virtual void UploadRankInfo(const std::string& name, const std::string& type, int level) = 0;
  virtual void GetRankInfos() = 0;

  // What crossed between the game and the SDK in this world: calls made to the activity, and
  // messages the receiver took in. The headless summary reports both.
  int64_t SdkCalls() const { return sdkCalls_; }
  int64_t SdkCallbacks() const { return sdkCallbacks_; }
  void CountCallback() { ++sdkCallbacks_; }

 protected:
  explicit ZQSSDKInterface(engine::World& world) : world_(world) {}
  engine::World& GetWorld() const { return world_; }
  void CountCall() { ++sdkCalls_; }

 private:
  const PointConfiglist* FindPoint(int x) const;

  engine::World& world_;
  int64_t sdkCalls_ = 0;
  int64_t sdkCallbacks_ = 0;
};

}  // namespace quintara
