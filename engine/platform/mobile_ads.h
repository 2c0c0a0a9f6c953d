// The mobile ads service: banners of the service's standard size, made for an ad unit at a place
// on the screen, loaded with an ad request (shown once loaded), hidden and destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdPosition { Top, Bottom };

// What a banner is loaded with: the devices that only ever get the service's test ads.
struct AdRequest {
  std::vector<std::string> testDevices;
};

// Names one banner of the service; 0 names none.
using BannerId = uint32_t;

class MobileAds {
 public:
  virtual ~MobileAds() = default;

  // 0 (logged) when the service makes no banner.
  virtual BannerId CreateBanner(std::string_view adUnitId, AdPosition position) = 0;
  // Loads an ad into the banner and shows it.
  virtual void LoadBanner(BannerId banner, const AdRequest& request) = 0;
  virtual void HideBanner(BannerId banner) = 0;
  // The id names nothing afterwards.
  virtual void DestroyBanner(BannerId banner) = 0;
  virtual bool BannerShown(BannerId banner) const = 0;
};

}  // namespace engine
