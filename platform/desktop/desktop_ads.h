// The mobile ads service on desktop play: the banner's state, with no ad behind it.
#pragma once

#include <string>

#include "engine/platform/mobile_ads.h"

namespace platform {

class DesktopAds final : public engine::MobileAds {
 public:
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner() override;
  bool BannerShown() const override { return shown_; }
  const std::string& BannerAdUnit() const { return adUnit_; }

 private:
  bool shown_ = false;
  std::string adUnit_;  // of the banner last shown
};

}  // namespace platform
