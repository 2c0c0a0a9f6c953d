// Every operation of the SDK facade with the activity call it must make, for the tests of the
// bridge on each activity (the desktop's in-process one, and the Java stand-in on a JVM). Arguments
// are written "S:text", "I:2", "D:1.5", as the Java stand-in records them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/services/zqs_sdk_interface.h"

namespace quintara::testing {

// Builds one table that pairs facade operations with the activity calls they are expected to make,
// so that different activities can be held to the same expectations. A test walks the rows in
// order, runs `call` on its world's facade, takes what the activity recorded since the last row
// and compares it with `calls`. The order of calls within a row counts. The recorder must be
// emptied before the first row, and isSupportLogout and isSupportAccountCenter must answer true,
// or the rows that depend on them stop after their query.
struct SdkOperation {
  // Points at a string literal, so it stays valid however the rows are copied. The tests print it
  // when a row fails.
  const char* name;
  // The facade is passed in, not captured, so the same rows work with any world's facade.
  // std::function is needed because some of the lambdas carry a record with them.
  std::function<void(ZQSSDKInterface&)> call;
  // The calls it makes, each as the method name followed by its arguments.
  std::vector<std::vector<std::string>> calls;
};

// With every support query answering true.
inline std::vector<SdkOperation> AllSdkOperations() {
  // Most fields are left unset on purpose, so the expected text also fixes how those go out: null
  // for texts and 0 for numbers. TYPE_LEVEL_UP appears in the payload as 4.
  ZQSExtraGameData data{.dataType = ZQSExtraGameData::TYPE_LEVEL_UP, .roleID = "r1", .serverID = 9};
  // Only three fields are set. The expected text still lists all fourteen in their fixed order, so
  // adding or moving a field means editing that row too.
  ZQSPayParams pay{.productId = "3", .price = 600, .buyNum = 1};
  // dialogMode is set so that true is seen crossing as a JSON boolean; the other payload tests
  // leave it false.
  ShareParams share{.title = "Hi", .dialogMode = true};
  // The records are captured by value because they are locals and the rows outlive this function;
  // a reference would dangle. Several activity names differ from the facade's: Evaluation calls
  // OnRate, Share calls shareToApp, SubmitGameData calls submitExtraData and UploadUserInfo calls
  // setUserInfo. Renaming one side must not change the other. Calls with several texts use
  // different ones, so swapped arguments show up. The count -3 must pass through unchanged, and
  // 1.5 and 0.25 are exact in binary, so their text is the same on every activity.
  return {
      {"Login", [](ZQSSDKInterface& s) { s.Login(); }, {{"login"}}},
      {"ShowBanner", [](ZQSSDKInterface& s) { s.ShowBanner(); }, {{"showBanner"}}},
      {"ShowInters", [](ZQSSDKInterface& s) { s.ShowInters(); }, {{"showInters"}}},
      {"ShowSplash", [](ZQSSDKInterface& s) { s.ShowSplash(); }, {{"showSplash"}}},
      {"ShowVideo", [](ZQSSDKInterface& s) { s.ShowVideo(); }, {{"showVideo"}}},
      {"HideBanner", [](ZQSSDKInterface& s) { s.HideBanner(); }, {{"hideBanner"}}},
      {"GetIntersFlag", [](ZQSSDKInterface& s) { s.GetIntersFlag(); }, {{"getIntersFlag"}}},
      {"GetSplashFlag", [](ZQSSDKInterface& s) { s.GetSplashFlag(); }, {{"getSplashFlag"}}},
      {"GetVideoFlag", [](ZQSSDKInterface& s) { s.GetVideoFlag(); }, {{"getVideoFlag"}}},
      {"GetRateFlag", [](ZQSSDKInterface& s) { s.GetRateFlag(); }, {{"getRateFlag"}}},
      {"Logout", [](ZQSSDKInterface& s) { s.Logout(); }, {{"isSupportLogout"}, {"logout"}}},
      {"ShowAccountCenter",
       [](ZQSSDKInterface& s) { s.ShowAccountCenter(); },
       {{"isSupportAccountCenter"}, {"showAccountCenter"}}},
      {"SubmitGameData",
       [data](ZQSSDKInterface& s) { s.SubmitGameData(data); },
       {{"submitExtraData",
         R"(S:{"dataType":4,"roleID":"r1","roleName":null,"roleLevel":null,"serverID":9,"serverName":null,)"
         R"("moneyNum":0,"roleCreateTime":null,"roleLevelUpTime":null})"}}},
      {"SDKExit", [](ZQSSDKInterface& s) { s.SDKExit(); }, {{"exit"}}},
      {"Pay",
       [pay](ZQSSDKInterface& s) { s.Pay(pay); },
       {{"pay", R"(S:{"productId":"3","productName":null,"productDesc":null,"price":600,"buyNum":1,"coinNum":0,)"
                R"("serverId":null,"serverName":null,"roleId":null,"roleName":null,"roleLevel":0,"payNotifyUrl":null,)"
                R"("vip":null,"extension":null})"}}},
      {"IsSupportExit", [](ZQSSDKInterface& s) { s.IsSupportExit(); }, {{"isSupportExit"}}},
      {"IsSupportAccountCenter", [](ZQSSDKInterface& s) { s.IsSupportAccountCenter(); }, {{"isSupportAccountCenter"}}},
      {"IsSupportLogout", [](ZQSSDKInterface& s) { s.IsSupportLogout(); }, {{"isSupportLogout"}}},
      {"Evaluation", [](ZQSSDKInterface& s) { s.Evaluation(); }, {{"OnRate"}}},
      {"NativeLog", [](ZQSSDKInterface& s) { s.NativeLog("line"); }, {{"nativeLog", "S:line"}}},
      {"Share",
       [share](ZQSSDKInterface& s) { s.Share(share); },
       {{"shareToApp",
         R"(S:{"title":"Hi","content":null,"dialogMode":true,"sourceName":null,"sourceUrl":null,"titleUrl":null,)"
         R"("url":null})"}}},
      {"StartLevel", [](ZQSSDKInterface& s) { s.StartLevel("1"); }, {{"startLevel", "S:1"}}},
      {"FinishLevel", [](ZQSSDKInterface& s) { s.FinishLevel("2"); }, {{"finishLevel", "S:2"}}},
      {"GetElectFlag", [](ZQSSDKInterface& s) { s.GetElectFlag(); }, {{"getElectFlag"}}},
      {"ShowElect", [](ZQSSDKInterface& s) { s.ShowElect("click"); }, {{"showElect", "S:click"}}},
      {"GetDownloadUrl", [](ZQSSDKInterface& s) { s.GetDownloadUrl("p7"); }, {{"getDownloadUrl", "S:p7"}}},
      {"PushMsg",
       [](ZQSSDKInterface& s) { s.PushMsg("tick", "title", "body"); },
       {{"pushMsg", "S:tick", "S:title", "S:body"}}},
      {"SetPropDeliveredComplete",
       [](ZQSSDKInterface& s) { s.SetPropDeliveredComplete("A1"); },
       {{"setPropDeliveredComplete", "S:A1"}}},
      {"FailLevel", [](ZQSSDKInterface& s) { s.FailLevel("3"); }, {{"failLevel", "S:3"}}},
      {"UserUseBoosterInfo",
       [](ZQSSDKInterface& s) { s.UserUseBoosterInfo("bomb", 2, 1.5); },
       {{"userUseBoosterInfo", "S:bomb", "I:2", "D:1.5"}}},
      {"UserBuyBoosterInfo",
       [](ZQSSDKInterface& s) { s.UserBuyBoosterInfo("bomb", -3, 0.25); },
       {{"userBuyBoosterInfo", "S:bomb", "I:-3", "D:0.25"}}},
      {"UserCustomEvent", [](ZQSSDKInterface& s) { s.UserCustomEvent("level_2"); }, {{"userCustomEvent", "S:level_2"}}},
      {"ExchangeGift", [](ZQSSDKInterface& s) { s.ExchangeGift("0"); }, {{"exchangeGift", "S:0"}}},
      {"UploadUserInfo",
       [](ZQSSDKInterface& s) { s.UploadUserInfo("5", "none", "120"); },
       {{"setUserInfo", "S:5", "S:none", "S:120"}}},
      {"ShakePhone", [](ZQSSDKInterface& s) { s.ShakePhone(300); }, {{"shakePhone", "I:300"}}},
      {"UploadRankInfo",
       [](ZQSSDKInterface& s) { s.UploadRankInfo("me", "best", 42); },
       {{"uploadRankInfo", "S:me", "S:best", "I:42"}}},
      {"GetRankInfos", [](ZQSSDKInterface& s) { s.GetRankInfos(); }, {{"getRankInfos"}}},
  };
}

}  // namespace quintara::testing
