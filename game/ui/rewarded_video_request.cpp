// The rewarded-video request: the "no video" tip, the guard against a second request, the answer.
#include "game/ui/rewarded_video_request.h"

#include <string>

#include "engine/core/check.h"
#include "game/texts/texts.h"
#include "game/ui/tip_box.h"

namespace quintara {

bool RewardedVideoRequest::Ready(engine::World& world, std::string_view caller) const {
  if (!AdManager::GetInstance(world).IsVideoFlag()) {
    TipBox* tip = TipBox::Instance(world);
    ENGINE_CHECK_OR_RETURN(tip != nullptr, false, "{}: the scene has no tip box to say that no video can be shown",
                           caller);
    tip->ShowMessage(std::string(Localized(world, TextId::NO_ADS)), NO_ADS_FROM, NO_ADS_TO, NO_ADS_SECONDS);
    return false;
  }
  if (*pending_) {
    engine::log::Info("{}: a video is on its way", caller);
    return false;
  }
  return true;
}

void RewardedVideoRequest::Ask(engine::World& world, AdManager::ResultHandler handler) {
  *pending_ = true;
  AdManager::GetInstance(world).ShowRewardedAds([pending = pending_, handler = std::move(handler)](ShowResult result) {
    *pending = false;
    handler(result);
  });
}

}  // namespace quintara
