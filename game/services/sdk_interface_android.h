// The facade on the phone: every SDK operation is one call of a method of the running activity,
// chosen by a fixed name and the Java types of its arguments (text as String, int, double); the
// records go as one JSON text each. Answers come back as messages to ZQSSDKCallback.
#pragma once

#include <span>
#include <string_view>

#include "engine/platform/activity_bridge.h"
#include "game/services/zqs_sdk_interface.h"

namespace quintara {

class SDKInterfaceAndroid final : public ZQSSDKInterface {
 public:
  // Reads the world's activity once; the bridge keeps calling that one for as long as it lives.
  explicit SDKInterfaceAndroid(engine::World& world);

  void Login() override;
  void ShowBanner() override;
  void ShowInters() override;
  void ShowSplash() override;
  void ShowVideo() override;
  void HideBanner() override;
  bool GetIntersFlag() override;
  bool GetSplashFlag() override;
  bool GetVideoFlag() override;
  bool GetRateFlag() override;
  bool Logout() override;
  bool ShowAccountCenter() override;
  void SubmitGameData(const ZQSExtraGameData& data) override;
  bool SDKExit() override;
  void Pay(const ZQSPayParams& data) override;
  bool IsSupportExit() override;
  bool IsSupportAccountCenter() override;
  bool IsSupportLogout() override;
  void Evaluation() override;
  void NativeLog(const std::string& str) override;
  void Share(const ShareParams& shareParams) override;
  void StartLevel(const std::string& num) override;
  void FinishLevel(const std::string& num) override;
  bool GetElectFlag() override;
  void ShowElect(const std::string& partName) override;
  void GetDownloadUrl(const std::string& partID) override;
  void PushMsg(const std::string& ticker, const std::string& title, const std::string& content) override;
  void SetPropDeliveredComplete(const std::string& orderId) override;
  void FailLevel(const std::string& num) override;
  void UserUseBoosterInfo(const std::string& item, int num, double price) override;
  void UserBuyBoosterInfo(const std::string& item, int num, double price) override;
  void UserCustomEvent(const std::string& eventName) override;
  void ExchangeGift(const std::string& code) override;
  void UploadUserInfo(const std::string& level, const std::string& buff, const std::string& coin) override;
  void ShakePhone(int tm) override;
  void UploadRankInfo(const std::string& name, const std::string& type, int level) override;
  void GetRankInfos() override;

 private:
  // A call with no result, and one whose Java result is converted to T (only bool is used). The
  // back-end logs a failing call at error level and answers with nothing or false.
  void SDKCall(std::string_view method, std::span<const engine::ActivityArg> param = {});
  template <class T>
  T SDKCall(std::string_view method, std::span<const engine::ActivityArg> param = {});

  engine::ActivityBridge* jo;  // the activity every call goes to
};

}  // namespace quintara
