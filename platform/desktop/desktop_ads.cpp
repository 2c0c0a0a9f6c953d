// The desktop banners' records.
#include "platform/desktop/desktop_ads.h"

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace platform {

// Banners live in a map from id to record, and the calls only change those records and log. Ids
// count up from 1 and are not reused after a destroy, so a stale id cannot reach a newer banner.
// Changing calls look their banner up through Live, which reports an unknown id, while queries use
// the quiet Find.
engine::BannerId DesktopAds::CreateBanner(std::string_view adUnitId, engine::AdPosition position) {
  const engine::BannerId id = ++lastId_;
  banners_[id] = DesktopBanner{.adUnitId = std::string(adUnitId), .position = position};
  engine::log::Info("ads: banner {} made for ad unit '{}'", id, adUnitId);
  return id;
}

void DesktopAds::LoadBanner(engine::BannerId banner, const engine::AdRequest& request) {
  DesktopBanner* live = Live(banner, "LoadBanner");
  if (live == nullptr) return;
  live->request = request;
  // Loading also shows the banner, even one that was hidden before.
  live->loaded = live->shown = true;
  engine::log::Info("ads: banner {} loaded ({} test devices) and shown", banner, request.testDevices.size());
}

void DesktopAds::HideBanner(engine::BannerId banner) {
  // Only the shown mark is cleared; the banner stays loaded and keeps its request.
  if (DesktopBanner* live = Live(banner, "HideBanner")) live->shown = false;
}

void DesktopAds::DestroyBanner(engine::BannerId banner) {
  if (Live(banner, "DestroyBanner") == nullptr) return;
  banners_.erase(banner);
  engine::log::Info("ads: banner {} destroyed", banner);
}

bool DesktopAds::BannerShown(engine::BannerId banner) const {
  const DesktopBanner* live = Find(banner);
  return live != nullptr && live->shown;
}

const DesktopBanner* DesktopAds::Find(engine::BannerId banner) const {
  const auto found = banners_.find(banner);
  return found != banners_.end() ? &found->second : nullptr;
}

DesktopBanner* DesktopAds::Live(engine::BannerId banner, const char* call) {
  const auto found = banners_.find(banner);
  // `call` names the caller in the message; the null returned makes that caller do nothing.
  ENGINE_CHECK_OR_RETURN(found != banners_.end(), nullptr, "ads: {}: no banner {}", call, banner);
  return &found->second;
}

}  // namespace platform
