// Not-available answers of the phone's services.
#include "engine/platform/unavailable_services.h"

#include "engine/core/log.h"

namespace engine {

// Only the call name is the key, not the service; each back-end keeps its own log, so equal names
// in two services still get a line each.
void NotAvailableLog::Report(std::string_view service, std::string_view call) {
  // The set's transparent comparison looks the view up as it is, so a repeated call builds no
  // string.
  if (reported_.contains(call)) return;
  reported_.emplace(call);
  log::Info("platform: {} {} is not available on this platform", service, call);
}

// The three activity calls share one log keyed by the method's name: Call and then CallFlag with
// the same method give one line, another method gives its own.
void UnavailableActivity::Call(std::string_view method, std::span<const ActivityArg>) {
  log_.Report("activity call", method);
}

bool UnavailableActivity::CallFlag(std::string_view method, std::span<const ActivityArg>) {
  log_.Report("activity call", method);
  return false;
}

std::string UnavailableActivity::CallText(std::string_view method, std::span<const ActivityArg>) {
  log_.Report("activity call", method);
  return {};
}

bool UnavailableDevice::OpenLink(std::string_view) {
  log_.Report("device", "OpenLink");
  return false;
}

std::string_view UnavailableDevice::AppVersion() const {
  log_.Report("device", "AppVersion");
  return {};
}

RuntimePlatform UnavailableDevice::Platform() const {
  log_.Report("device", "Platform");
  return RuntimePlatform::LinuxPlayer;
}

NetworkReachability UnavailableDevice::Reachability() const {
  log_.Report("device", "Reachability");
  return NetworkReachability::NotReachable;
}

std::vector<std::string> UnavailableDevice::PreferredLanguages() const {
  log_.Report("device", "PreferredLanguages");
  return {};
}

BannerId UnavailableAds::CreateBanner(std::string_view, AdPosition) {
  log_.Report("mobile ads", "CreateBanner");
  // 0 is the id that names no banner; the other banner calls here ignore the id they are given.
  return 0;
}

void UnavailableAds::LoadBanner(BannerId, const AdRequest&) { log_.Report("mobile ads", "LoadBanner"); }

void UnavailableAds::HideBanner(BannerId) { log_.Report("mobile ads", "HideBanner"); }

void UnavailableAds::DestroyBanner(BannerId) { log_.Report("mobile ads", "DestroyBanner"); }

bool UnavailableAds::BannerShown(BannerId) const {
  log_.Report("mobile ads", "BannerShown");
  return false;
}

void UnavailableLeaderboards::Activate() { log_.Report("leaderboards", "Activate"); }

void UnavailableLeaderboards::SignIn(bool, SignInDone done) {
  log_.Report("leaderboards", "SignIn");
  // Runs before SignIn returns, so the caller's state must be ready by then. An empty function is
  // skipped because calling it would throw. The error text is a literal and outlives the call.
  if (done) done(false, "leaderboards are not available on this platform");
}

bool UnavailableLeaderboards::IsSignedIn() const {
  log_.Report("leaderboards", "IsSignedIn");
  return false;
}

void UnavailableLeaderboards::ReportScore(std::string_view, int64_t) { log_.Report("leaderboards", "ReportScore"); }

void UnavailableLeaderboards::ShowBoard(std::string_view) { log_.Report("leaderboards", "ShowBoard"); }

// Chooses member by member: with only ads installed, ads is the app's and the other three point
// into this object. It must therefore outlive the result and stay where it is; Fill({}) gives all
// four from here.
PlatformServices UnavailableServices::Fill(const PlatformServices& installed) {
  return PlatformServices{
      .activity = installed.activity != nullptr ? installed.activity : &activity,
      .device = installed.device != nullptr ? installed.device : &device,
      .ads = installed.ads != nullptr ? installed.ads : &ads,
      .leaderboards = installed.leaderboards != nullptr ? installed.leaderboards : &leaderboards,
  };
}

}  // namespace engine
