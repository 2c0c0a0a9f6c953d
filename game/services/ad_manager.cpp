// The ads facade: starting the SDK, rewarded videos, analytics events and the back key.
#include "game/services/ad_manager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "game/services/zqs_sdk_interface.h"

namespace quintara {

// A reloaded scene that brings its own copy would start the SDK again and show a second banner,
// and each back press would send a second "exit": the copy removes itself and the first serves.
void AdManager::OnCreate() {
  engine::World& world = GetWorld();
  std::vector<AdManager*> live;
  world.FindComponents(live);
  if (std::ranges::any_of(live, [this](const AdManager* other) { return other != this; })) {
    engine::log::Info("AdManager: one is already there; this copy removes itself");
    world.DestroyImmediate(&Object());
    return;
  }
  world.SurviveLoads(&Object());
}

void AdManager::Start() {
  if (!OnAndroid()) return;
  ZQSSDKInterface& sdk = ZQSSDKInterface::Instance(GetWorld());
  sdk.Init();
  sdk.ShowBanner();
}

// The SDK decides about the exit (it may ask the player first), so it is not asked whether it can.
// Back closes what is open first: only a back that no screen takes asks to quit.
void AdManager::Update() {
  engine::World& world = GetWorld();
  if (world.GetInput().KeyUp(engine::Key::Escape)) {
    bool taken = false;
    BackPressed(GetWorld()).Raise(taken);
    if (!taken) ZQSSDKInterface::Instance(world).SDKExit();
  }
  if (!pendingSince_) return;
  const double now = world.GetTime().unscaledTime;
  const bool timedOut = now - *pendingSince_ >= ANSWER_TIMEOUT;
  const bool backAndUnanswered = foregroundAt_ && now - *foregroundAt_ >= FOREGROUND_GRACE;
  if (!timedOut && !backAndUnanswered) return;
  engine::log::Info(
      "Video: no answer to the rewarded video asked for {:.0f} s ago{}; it is given up, and a new one can "
      "be asked for",
      now - *pendingSince_, timedOut ? "" : " and the app is back in front");
  pendingSince_.reset();
  foregroundAt_.reset();
}

void AdManager::OnAppPause(bool paused) {
  if (!paused && pendingSince_) foregroundAt_ = GetWorld().GetTime().unscaledTime;
}

bool AdManager::OnAndroid() const {
  return engine::Platform(GetWorld()).device->Platform() == engine::RuntimePlatform::Android;
}

bool AdManager::IsVideoFlag() const { return OnAndroid() && ZQSSDKInterface::Instance(GetWorld()).GetVideoFlag(); }

void AdManager::ShowRewardedAds(ResultHandler resultHandler) {
  if (!IsVideoFlag()) return;
  // The facade keeps the handler after it has run, so a repeated or late answer would reach it
  // again: only the first answer of this request is passed on, so a reward is paid once.
  auto answered = std::make_shared<bool>(false);
  pendingSince_ = GetWorld().GetTime().unscaledTime;
  foregroundAt_.reset();
  ZQSSDKInterface::Instance(GetWorld()).OnVideoCallBack =
      [self = engine::Ref<AdManager>(this), handler = std::move(resultHandler), answered](CallBackStatus status) {
        if (*answered) {
          engine::log::Info("Video CallBack: this request was answered already; the repeated answer is ignored");
          return;
        }
        *answered = true;
        const bool finished = status == CallBackStatus::SUCCEED;
        if (AdManager* ads = self.Get()) {
          ads->pendingSince_.reset();  // the slot holds the latest request's handler: this is its answer
          ads->foregroundAt_.reset();
          ads->Log(finished ? "Video CallBack,resultHandler--ShowResult.Finished"
                            : "Video CallBack,resultHandler--ShowResult.Failed");
        }
        if (handler) handler(finished ? ShowResult::Finished : ShowResult::Failed);
      };
  ShowVideo();
}

void AdManager::ShowVideo() {
  Log("展示视频");
  if (OnAndroid()) ZQSSDKInterface::Instance(GetWorld()).ShowVideo();
}

void AdManager::UserCustomEvent(const std::string& eventName) {
  const engine::RuntimePlatform platform = engine::Platform(GetWorld()).device->Platform();
  if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::WindowsEditor) return;
  engine::log::Info("打点——自定义事件: " + eventName);
  if (platform == engine::RuntimePlatform::Android) ZQSSDKInterface::Instance(GetWorld()).UserCustomEvent(eventName);
}

void AdManager::Log(const std::string& message) {
  engine::log::Info(message);
  if (OnAndroid()) ZQSSDKInterface::Instance(GetWorld()).NativeLog(message);
}

}  // namespace quintara
