// The desktop banner's state.
#include "platform/desktop/desktop_ads.h"

#include "engine/core/log.h"

namespace platform {

void DesktopAds::ShowBanner(std::string_view adUnitId) {
  shown_ = true;
  adUnit_ = adUnitId;
  engine::log::Info("ads: banner of ad unit '{}' shown", adUnitId);
}

void DesktopAds::HideBanner() { shown_ = false; }

}  // namespace platform
