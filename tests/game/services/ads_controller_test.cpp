// The ads service's banner as the game asks for it: one at a time, only online, loaded with the
// test devices' request while ads are on; one controller per run; the request log lines.
#include "game/services/ads_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/world_platform.h"
#include "game/core/game_values.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara {
namespace {

// Runs the ads controller in a small world on the desktop platform and judges it by that
// platform's banner table, the controller's public fields and the captured log. Each test builds
// its own Controller, so no banner or instance carries over between tests. Most checks call the
// component directly; the start-up test has to step the world first, since Start runs there.
// GameValues::AdsEnabled is static and outlives a Controller, so a test that changes it must put
// it back.
struct Controller {
  explicit Controller(engine::NetworkReachability reachability = engine::NetworkReachability::ViaLocalAreaNetwork)
      : phone({.reachability = reachability}) {
    // The member initialisers have run by now, so the component is added to the world before the
    // world gets its platform services.
    engine::SetPlatformServices(world, phone.Services());
  }
  platform::DesktopPlatform phone;  // outlives the world
  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
  AdsController& ads = world.CreateObject("AdsController").AddComponent<AdsController>();
};

TEST(AdsController, OneBannerAtATimeAndANewOneAfterItIsRemoved) {
  Controller c;
  c.ads.RequestBanner();
  const engine::BannerId first = c.ads.bannerView;
  ASSERT_NE(first, 0u);
  c.ads.RequestBanner();
  EXPECT_EQ(c.ads.bannerView, first);
  EXPECT_EQ(c.phone.ads.BannerCount(), 1u);
  // The reference points into the phone's own banner table, so it is read only before RemoveAds
  // empties that table.
  const platform::DesktopBanner& banner = *c.phone.ads.Find(first);
  EXPECT_EQ(banner.position, engine::AdPosition::Bottom);
  EXPECT_EQ(banner.adUnitId, c.ads.bannerAdUnitId);
  EXPECT_TRUE(banner.shown);
  EXPECT_EQ(banner.request.testDevices,
            std::vector<std::string>(c.ads.testDeviceIds.begin(), c.ads.testDeviceIds.end()));

  const engine::LogCapture log;
  c.ads.RemoveAds();
  EXPECT_TRUE(log.Contains("RemoveAds:移除广告"));
  EXPECT_EQ(c.ads.bannerView, 0u);
  EXPECT_EQ(c.phone.ads.BannerCount(), 0u);
  c.ads.RemoveAds();  // nothing left to remove: only the line
  c.ads.RequestBanner();
  EXPECT_NE(c.ads.bannerView, 0u);
  EXPECT_NE(c.ads.bannerView, first);
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(AdsController, WithAdsSwitchedOffTheBannerIsMadeButNotLoaded) {
  Controller c;
  GameValues::AdsEnabled = false;
  c.ads.RequestBanner();
  // Restored before the first assertion, because a failing ASSERT leaves the test at once and
  // would keep ads off for the tests after it.
  GameValues::AdsEnabled = true;
  const platform::DesktopBanner* banner = c.phone.ads.Find(c.ads.bannerView);
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->loaded);
  EXPECT_FALSE(c.phone.ads.BannerShown(c.ads.bannerView));
}

TEST(AdsController, OfflineNothingIsRequestedAndOnlineTheStartWritesTheTwoRequestLines) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online);
    Controller c(online ? engine::NetworkReachability::ViaCarrierDataNetwork
                        : engine::NetworkReachability::NotReachable);
    const engine::LogCapture log;
    c.world.Step();  // Start: RequestAds
    // Comparing with `online` covers both passes: the line must be there when online and must be
    // absent when not.
    EXPECT_EQ(log.Contains("广告奖励回复？"), online);
    EXPECT_EQ(log.Contains("RequestInterstitial:插屏广告的回复"), online);
    c.ads.RequestBanner();
    EXPECT_EQ(c.ads.bannerView != 0, online);
    EXPECT_FALSE(c.ads.IsRewardedLoaded());
  }
}

TEST(AdsController, ALaterCopyRemovesItsWholeObjectAndTheFirstStays) {
  Controller c;
  engine::GameObject& copyHolder = c.world.CreateObject("AdsController (reloaded)");
  // AddComponent destroys the holder, so copyHolder must not be touched afterwards; the ObjectRef
  // can still be asked whether the object lives.
  const engine::ObjectRef copy = &copyHolder;
  copyHolder.AddComponent<AdsController>();
  EXPECT_FALSE(copy);
  EXPECT_EQ(AdsController::Instance(c.world), &c.ads);
  c.world.RegisterScene("Empty", [](engine::World&) {});
  c.world.LoadSceneNow("Empty");
  EXPECT_EQ(AdsController::Instance(c.world), &c.ads);  // survives the load
}

TEST(AdsController, TheServicesOwnAdsOnlyWriteTheirLines) {
  Controller c;
  const engine::LogCapture log;
  c.ads.ShowRewardAd();
  c.ads.ShowInterstitialAd();
  EXPECT_TRUE(log.Contains("ShowRewardAd：显示得奖励的广告"));
  EXPECT_TRUE(log.Contains("ShowInterstitialAd：显示插屏广告"));
  c.ads.OnAppPause(false);  // no ad of the service paid a reward: nothing to resume
  EXPECT_FALSE(c.ads.watchedAd);
}

}  // namespace
}  // namespace quintara
