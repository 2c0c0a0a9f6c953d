// The ads facade: video availability, rewarded videos and the analytics events.
#include "game/services/ad_manager.h"

#include "engine/platform/activity_bridge.h"
#include "engine/platform/world_platform.h"

namespace quintara {

void AdManager::OnCreate() { GetWorld().SurviveLoads(&Object()); }

bool AdManager::IsVideoFlag() const { return videoSupply != VideoSupply::None; }

void AdManager::ShowRewardedAds(ResultHandler resultHandler) {
  if (!IsVideoFlag()) return;
  videoHandler_ = std::move(resultHandler);
  ShowVideo();
}

void AdManager::ShowVideo() {
  engine::log::Info("展示视频");
  // The answer comes on a later frame, as the SDK's message would; a request replaced meanwhile
  // is answered to the newer handler.
  const bool succeeded = videoSupply == VideoSupply::Available;
  Invoke([this, succeeded] { OnVideoCallBack(succeeded); }, 0.0f);
}

void AdManager::OnVideoCallBack(bool succeeded) {
  engine::log::Info(succeeded ? "Video CallBack,resultHandler--ShowResult.Finished"
                              : "Video CallBack,resultHandler--ShowResult.Failed");
  if (!videoHandler_) return;
  // A copy: the handler may ask for the next video, which replaces the assigned one.
  const ResultHandler handler = videoHandler_;
  handler(succeeded ? ShowResult::Finished : ShowResult::Failed);
}

void AdManager::UserCustomEvent(const std::string& eventName) {
  const engine::ActivityArg args[] = {eventName};
  engine::Platform(GetWorld()).activity->Call("userCustomEvent", args);
}

}  // namespace quintara
