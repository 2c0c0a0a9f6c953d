// The mobile ads service on desktop play: banners as records of what the game asked for (ad unit,
// place, the request they were loaded with), with no ad behind them.
#pragma once

#include <map>
#include <string>

#include "engine/platform/mobile_ads.h"

namespace platform {

struct DesktopBanner {
  std::string adUnitId;
  engine::AdPosition position = engine::AdPosition::Bottom;
  engine::AdRequest request;  // the last one it was loaded with
  bool loaded = false;
  bool shown = false;
};

class DesktopAds final : public engine::MobileAds {
 public:
  engine::BannerId CreateBanner(std::string_view adUnitId, engine::AdPosition position) override;
  void LoadBanner(engine::BannerId banner, const engine::AdRequest& request) override;
  void HideBanner(engine::BannerId banner) override;
  void DestroyBanner(engine::BannerId banner) override;
  bool BannerShown(engine::BannerId banner) const override;

  // The live banners; null for an id that names none.
  const DesktopBanner* Find(engine::BannerId banner) const;
  size_t BannerCount() const { return banners_.size(); }

 private:
  DesktopBanner* Live(engine::BannerId banner, const char* call);

  std::map<engine::BannerId, DesktopBanner> banners_;
  engine::BannerId lastId_ = 0;
};

}  // namespace platform
