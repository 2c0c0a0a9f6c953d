// The mobile ads service driven by the game itself: a banner at the bottom of the screen, made
// and removed on request. Its interstitial and rewarded requests only say that they were asked:
// the game's rewarded videos come from the publisher's SDK (see AdManager).
#pragma once

#include <array>
#include <string>

#include "engine/platform/mobile_ads.h"
#include "game/foundation/keeper.h"

namespace quintara {

class AdsController final : public Keeper<AdsController> {
 public:
  bool watchedAd = false;
  bool interstitialFailed = true;
  bool rewardFailed = true;
  engine::BannerId bannerView = 0;  // 0: no banner

  // Deployment values: issued by the ads service for this game and the team's phones.
  std::string bannerAdUnitId = "[YOUR_BANNER_AD_UNIT_ID]";
  std::array<std::string, 4> testDeviceIds{"[TEST_DEVICE_ID_1]", "[TEST_DEVICE_ID_2]", "[TEST_DEVICE_ID_3]",
                                           "[TEST_DEVICE_ID_4]"};

  static AdsController* Instance(engine::World& world) { return Keeper::Instance(world); }

  void RequestAds();
  void RequestReward();
  void RequestInterstitial();
  // One banner at a time: nothing while one exists or while offline.
  void RequestBanner();
  bool IsRewardedLoaded() const { return false; }
  void ShowRewardAd();
  void ShowInterstitialAd();
  void RemoveAds();

  void Start() override;
  // Back from the background after an ad of the service paid its reward: the lost game goes on.
  void OnAppPause(bool paused) override;

 private:
  bool Online() const;
  engine::AdRequest GetAdRequest() const;
};

}  // namespace quintara
