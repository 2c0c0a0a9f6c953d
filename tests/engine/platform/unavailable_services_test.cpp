// A world with no platform back-end installed: every service answers, logs once per call, and a
// back-end installed later replaces only its own service.
#include "engine/platform/unavailable_services.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/activity_bridge.h"
#include "engine/platform/device.h"
#include "engine/platform/leaderboards.h"
#include "engine/platform/mobile_ads.h"
#include "engine/platform/world_platform.h"

namespace engine {
namespace {

// No SetPlatformServices call is made here, so Platform(world) must hand out non-null pointers by
// itself: each service below is dereferenced unchecked.
TEST(UnavailableServices, AWorldWithNoBackEndAnswersEveryCallWithTheSafeDefault) {
  LogCapture log;
  World world;
  const PlatformServices& services = Platform(world);
  const ActivityArg args[] = {std::string_view("level_1"), int32_t{3}, 2.5};
  services.activity->Call("userCustomEvent", args);
  EXPECT_FALSE(services.activity->CallFlag("getVideoFlag", {}));
  EXPECT_EQ(services.activity->CallText("getDownloadUrl", {}), "");
  EXPECT_FALSE(services.device->OpenLink("https://example.com/"));
  EXPECT_EQ(services.device->AppVersion(), "");
  EXPECT_EQ(services.device->Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(services.device->Reachability(), NetworkReachability::NotReachable);
  EXPECT_TRUE(services.device->PreferredLanguages().empty());
  // Zero is the id for no banner. The calls below pass it straight back, so load, query, hide and
  // destroy all have to accept it.
  const BannerId banner = services.ads->CreateBanner("unit", AdPosition::Bottom);
  EXPECT_EQ(banner, 0u);
  services.ads->LoadBanner(banner, {});
  EXPECT_FALSE(services.ads->BannerShown(banner));
  services.ads->HideBanner(banner);
  services.ads->DestroyBanner(banner);
  int answers = 0;
  // The callback must run before SignIn returns: it captures the local counter by reference, and
  // answers is compared with 1 just below without stepping the world. A refusal also has to carry
  // a non-empty error text.
  services.leaderboards->SignIn(true, [&](bool signedIn, std::string_view error) {
    ++answers;
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(error.empty());
  });
  services.leaderboards->SignIn(false, {});  // no callback is fine too
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(services.leaderboards->IsSignedIn());
  services.leaderboards->ReportScore("board", 0);
  services.leaderboards->ShowBoard("board");
  EXPECT_TRUE(log.Contains("platform: activity call getVideoFlag is not available on this platform"));
  EXPECT_TRUE(log.Contains("platform: leaderboards ShowBoard is not available on this platform"));
  EXPECT_EQ(log.ErrorCount(), 0);  // a platform without a service is no fault
}

// Uses the services object directly, without a World, so the record of what was already logged
// starts empty here. Nine calls under three names must leave three lines.
TEST(UnavailableServices, EachCallNameIsLoggedOnceWhateverItsArguments) {
  LogCapture log;
  UnavailableServices services;
  for (int i = 0; i < 3; ++i) {
    services.activity.CallFlag("getVideoFlag", {});
    services.activity.Call("showVideo", {});
    // Two different links over three rounds: a log keyed on the argument as well as the name would
    // give two lines.
    services.device.OpenLink(i == 0 ? "https://a.example/" : "mailto:x@example.com");
  }
  EXPECT_EQ(log.Count("platform: activity call getVideoFlag is not available on this platform"), 1);
  EXPECT_EQ(log.Count("platform: activity call showVideo is not available on this platform"), 1);
  EXPECT_EQ(log.Count("platform: device OpenLink is not available on this platform"), 1);
  // The total catches a line worded differently, which the three counts above would miss.
  EXPECT_EQ(log.Lines().size(), 3u);
}

// Keeps a single flag for whichever banner is named, and returns id 1 so that it differs from the
// fallback's 0.
class OneAds final : public MobileAds {
 public:
  BannerId CreateBanner(std::string_view, AdPosition) override { return 1; }
  void LoadBanner(BannerId, const AdRequest&) override { shown = true; }
  void HideBanner(BannerId) override { shown = false; }
  void DestroyBanner(BannerId) override {}
  bool BannerShown(BannerId) const override { return shown; }
  bool shown = false;
};

TEST(UnavailableServices, AnInstalledServiceIsUsedAndTheOthersStayAnsweredUntilItIsRemoved) {
  World world;
  OneAds ads;
  // Fields not named in the initializer keep their defaults, and those services go on being
  // answered by the fallbacks, as the OpenLink call below shows.
  SetPlatformServices(world, {.ads = &ads});
  Platform(world).ads->LoadBanner(Platform(world).ads->CreateBanner("unit", AdPosition::Bottom), {});
  EXPECT_TRUE(ads.shown);
  EXPECT_FALSE(Platform(world).device->OpenLink("https://example.com/"));
  SetPlatformServices(world, {});
  // OneAds would set shown to false here, so the flag staying true proves the call went elsewhere.
  Platform(world).ads->HideBanner(1);
  EXPECT_TRUE(ads.shown);  // no longer reached
}

TEST(OpenableLinks, OnlyTheSchemesTheGameUsesWithNothingUnprintable) {
  struct Case {
    const char* url;
    bool openable;
  };
  for (const Case& c :
       {Case{"https://play.example/store/apps/details?id=x", true},
        Case{"mailto:help@example.com?subject=Quintara%20%5b1.2%5d%20Support&body=", true},
        Case{"market://details?id=com.example", true}, Case{"itms-apps://itunes.example/app/id1", true},
        Case{"http://example.com/", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"HTTPS://example.com/", false}, Case{"https://", false}, Case{"", false}, Case{"-https://x", false},
        Case{"https://example.com/a b", false}, Case{"https://example.com/\n--help", false},
        Case{"https://example.com/\x7f", false}, Case{"/usr/bin/xterm", false}}) {
    // Names the link in a failure message, since all cases share one expectation.
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsOpenableLink(c.url), c.openable);
  }
}

}  // namespace
}  // namespace engine
