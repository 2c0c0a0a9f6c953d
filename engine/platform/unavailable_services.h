// The template back-end: the phone's services on a platform that has none of them. Every call logs
// once per call name that it is not available and returns the safe default. The World answers
// with these for whatever the app did not install; a new port starts from them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/platform/activity_bridge.h"
#include "engine/platform/device.h"
#include "engine/platform/leaderboards.h"
#include "engine/platform/mobile_ads.h"
#include "engine/platform/platform_services.h"

namespace engine {

// One info line per call name, so that a call made every frame does not flood the log.
class NotAvailableLog {
 public:
  void Report(std::string_view service, std::string_view call);

 private:
  std::set<std::string, std::less<>> reported_;
};

class UnavailableActivity final : public ActivityBridge {
 public:
  void Call(std::string_view method, std::span<const ActivityArg> args) override;
  bool CallFlag(std::string_view method, std::span<const ActivityArg> args) override;
  std::string CallText(std::string_view method, std::span<const ActivityArg> args) override;

 private:
  NotAvailableLog log_;
};

// No links, an empty version, a Linux player without network, no preferred language.
class UnavailableDevice final : public Device {
 public:
  bool OpenLink(std::string_view url) override;
  std::string_view AppVersion() const override;
  RuntimePlatform Platform() const override;
  NetworkReachability Reachability() const override;
  std::vector<std::string> PreferredLanguages() const override;

 private:
  mutable NotAvailableLog log_;
};

class UnavailableAds final : public MobileAds {
 public:
  BannerId CreateBanner(std::string_view adUnitId, AdPosition position) override;
  void LoadBanner(BannerId banner, const AdRequest& request) override;
  void HideBanner(BannerId banner) override;
  void DestroyBanner(BannerId banner) override;
  bool BannerShown(BannerId banner) const override;

 private:
  mutable NotAvailableLog log_;
};

// Sign-ins are refused with an error text, so a caller waiting on one always hears back.
class UnavailableLeaderboards final : public Leaderboards {
 public:
  void Activate() override;
  void SignIn(bool quiet, SignInDone done) override;
  bool IsSignedIn() const override;
  void ReportScore(std::string_view boardId, int64_t score) override;
  void ShowBoard(std::string_view boardId) override;

 private:
  mutable NotAvailableLog log_;
};

struct UnavailableServices {
  UnavailableActivity activity;
  UnavailableDevice device;
  UnavailableAds ads;
  UnavailableLeaderboards leaderboards;

  // `installed` with every empty member answered by the not-available service.
  PlatformServices Fill(const PlatformServices& installed);
};

}  // namespace engine
