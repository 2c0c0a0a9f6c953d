// The activity methods and arguments of every SDK operation.
#include "game/services/sdk_interface_android.h"

#include <type_traits>

#include "engine/platform/world_platform.h"
#include "game/services/sdk_payloads.h"

namespace quintara {

// Turns each operation of the facade into one named call on the activity that the constructor
// takes from the platform. Plain operations pass a method name alone; the others build a local
// argument array, and the records are encoded to JSON text first. All of them end in one of the
// two SDKCall forms, which count the call and hand it to the bridge held in jo. Logout and
// ShowAccountCenter ask the SDK for support before they send anything, so one request of theirs
// can be two counted calls.
SDKInterfaceAndroid::SDKInterfaceAndroid(engine::World& world)
    : ZQSSDKInterface(world), jo(engine::Platform(world).activity) {}

void SDKInterfaceAndroid::SDKCall(std::string_view method, std::span<const engine::ActivityArg> param) {
  // Counted before the bridge is asked, so a call that fails is counted as well.
  CountCall();
  jo->Call(method, param);
}

template <class T>
T SDKInterfaceAndroid::SDKCall(std::string_view method, std::span<const engine::ActivityArg> param) {
  // CallFlag yields only a flag, so any other T stops the build here instead of being converted
  // silently from a bool.
  static_assert(std::is_same_v<T, bool>, "the SDK's activity methods answer boolean or nothing");
  CountCall();
  return jo->CallFlag(method, param);
}

void SDKInterfaceAndroid::Login() { SDKCall("login"); }
void SDKInterfaceAndroid::ShowBanner() { SDKCall("showBanner"); }
void SDKInterfaceAndroid::ShowInters() { SDKCall("showInters"); }
void SDKInterfaceAndroid::ShowSplash() { SDKCall("showSplash"); }
void SDKInterfaceAndroid::ShowVideo() { SDKCall("showVideo"); }
void SDKInterfaceAndroid::HideBanner() { SDKCall("hideBanner"); }
// A failed call also answers false, so the caller cannot tell it from a plain no; this holds for
// every flag and support question below.
bool SDKInterfaceAndroid::GetIntersFlag() { return SDKCall<bool>("getIntersFlag"); }
bool SDKInterfaceAndroid::GetSplashFlag() { return SDKCall<bool>("getSplashFlag"); }
bool SDKInterfaceAndroid::GetVideoFlag() { return SDKCall<bool>("getVideoFlag"); }
bool SDKInterfaceAndroid::GetRateFlag() { return SDKCall<bool>("getRateFlag"); }

// True once the request was sent, even when the call itself then failed.
bool SDKInterfaceAndroid::Logout() {
  // A failed support question counts as unsupported: nothing is sent and the caller gets false.
  if (!IsSupportLogout()) return false;
  SDKCall("logout");
  return true;
}

bool SDKInterfaceAndroid::ShowAccountCenter() {
  if (!IsSupportAccountCenter()) return false;
  SDKCall("showAccountCenter");
  // Says that the request went out, not that the account center opened.
  return true;
}

void SDKInterfaceAndroid::SubmitGameData(const ZQSExtraGameData& data) {
  // The text stays in a named local so that it outlives the call, however the argument refers to
  // it.
  const std::string json = encodeGameData(data);
  const engine::ActivityArg args[] = {json};
  // The activity's name for an operation need not match the facade's: here it is submitExtraData,
  // and further down OnRate, shareToApp and setUserInfo. Java looks methods up by exact spelling
  // and case, so renaming a C++ method must leave these strings alone.
  SDKCall("submitExtraData", args);
}

// The exit is the SDK's from here on, whatever the call did.
bool SDKInterfaceAndroid::SDKExit() {
  SDKCall("exit");
  return true;
}

void SDKInterfaceAndroid::Pay(const ZQSPayParams& data) {
  const std::string json = encodePayParams(data);
  const engine::ActivityArg args[] = {json};
  SDKCall("pay", args);
}

bool SDKInterfaceAndroid::IsSupportExit() { return SDKCall<bool>("isSupportExit"); }
bool SDKInterfaceAndroid::IsSupportAccountCenter() { return SDKCall<bool>("isSupportAccountCenter"); }
bool SDKInterfaceAndroid::IsSupportLogout() { return SDKCall<bool>("isSupportLogout"); }
void SDKInterfaceAndroid::Evaluation() { SDKCall("OnRate"); }

void SDKInterfaceAndroid::NativeLog(const std::string& str) {
  const engine::ActivityArg args[] = {str};
  SDKCall("nativeLog", args);
}

void SDKInterfaceAndroid::Share(const ShareParams& shareParams) {
  const std::string json = encodeShareParams(shareParams);
  const engine::ActivityArg args[] = {json};
  SDKCall("shareToApp", args);
}

void SDKInterfaceAndroid::StartLevel(const std::string& num) {
  // The level goes out as text, so the Java method must take a String; sending a number would look
  // for a different signature.
  const engine::ActivityArg args[] = {num};
  SDKCall("startLevel", args);
}

void SDKInterfaceAndroid::FinishLevel(const std::string& num) {
  const engine::ActivityArg args[] = {num};
  SDKCall("finishLevel", args);
}

bool SDKInterfaceAndroid::GetElectFlag() { return SDKCall<bool>("getElectFlag"); }

void SDKInterfaceAndroid::ShowElect(const std::string& partName) {
  const engine::ActivityArg args[] = {partName};
  SDKCall("showElect", args);
}

void SDKInterfaceAndroid::GetDownloadUrl(const std::string& partID) {
  const engine::ActivityArg args[] = {partID};
  SDKCall("getDownloadUrl", args);
}

void SDKInterfaceAndroid::PushMsg(const std::string& ticker, const std::string& title, const std::string& content) {
  // All three are Strings in Java, so swapping two of them would still find the method and merely
  // show the texts in the wrong places.
  const engine::ActivityArg args[] = {ticker, title, content};
  SDKCall("pushMsg", args);
}

void SDKInterfaceAndroid::SetPropDeliveredComplete(const std::string& orderId) {
  const engine::ActivityArg args[] = {orderId};
  SDKCall("setPropDeliveredComplete", args);
}

void SDKInterfaceAndroid::FailLevel(const std::string& num) {
  const engine::ActivityArg args[] = {num};
  SDKCall("failLevel", args);
}

void SDKInterfaceAndroid::UserUseBoosterInfo(const std::string& item, int num, double price) {
  // The order and types form the Java signature: String, int, double. The braces make the build
  // fail if num ever gets a type that might not fit 32 bits.
  const engine::ActivityArg args[] = {item, int32_t{num}, price};
  SDKCall("userUseBoosterInfo", args);
}

void SDKInterfaceAndroid::UserBuyBoosterInfo(const std::string& item, int num, double price) {
  const engine::ActivityArg args[] = {item, int32_t{num}, price};
  SDKCall("userBuyBoosterInfo", args);
}

void SDKInterfaceAndroid::UserCustomEvent(const std::string& eventName) {
  const engine::ActivityArg args[] = {eventName};
  SDKCall("userCustomEvent", args);
}

void SDKInterfaceAndroid::ExchangeGift(const std::string& code) {
  const engine::ActivityArg args[] = {code};
  SDKCall("exchangeGift", args);
}

void SDKInterfaceAndroid::UploadUserInfo(const std::string& level, const std::string& buff, const std::string& coin) {
  const engine::ActivityArg args[] = {level, buff, coin};
  SDKCall("setUserInfo", args);
}

void SDKInterfaceAndroid::ShakePhone(int tm) {
  const engine::ActivityArg args[] = {int32_t{tm}};
  SDKCall("shakePhone", args);
}

void SDKInterfaceAndroid::UploadRankInfo(const std::string& name, const std::string& type, int level) {
  // Here the level is an int, unlike in UploadUserInfo, where it is text.
  const engine::ActivityArg args[] = {name, type, int32_t{level}};
  SDKCall("uploadRankInfo", args);
}

void SDKInterfaceAndroid::GetRankInfos() { SDKCall("getRankInfos"); }

}  // namespace quintara
