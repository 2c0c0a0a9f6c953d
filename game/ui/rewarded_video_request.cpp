// The rewarded-video request's checks: the "no video" tip and the guard against a second request.
#include "game/ui/rewarded_video_request.h"

#include <string>

#include "engine/core/check.h"
#include "game/services/ad_manager.h"
#include "game/texts/texts.h"
#include "game/ui/tip_box.h"

namespace quintara {

bool RewardedVideoRequest::Ready(engine::World& world, std::string_view caller) {
  const AdManager& ads = AdManager::GetInstance(world);
  if (!ads.IsVideoFlag()) {
    TipBox* tip = TipBox::Instance(world);
    ENGINE_CHECK_OR_RETURN(tip != nullptr, false, "{}: the scene has no tip box to say that no video can be shown",
                           caller);
    tip->ShowMessage(std::string(Localized(world, TextId::NO_ADS)), NO_ADS_FROM, NO_ADS_TO, NO_ADS_SECONDS);
    return false;
  }
  if (ads.IsVideoPending()) {
    engine::log::Info("{}: a video is on its way", caller);
    return false;
  }
  return true;
}

}  // namespace quintara
