// The mobile ads service: one banner at the bottom of the screen for an ad unit.
#pragma once

#include <string_view>

namespace engine {

class MobileAds {
 public:
  virtual ~MobileAds() = default;

  // Shows a banner of the service's standard size for the ad unit; a banner already shown is
  // replaced.
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner() = 0;
  virtual bool BannerShown() const = 0;
};

}  // namespace engine
