// The ads service's banner and the request log lines.
#include "game/services/ads_controller.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "game/core/game_values.h"
#include "game/ui/ui_manager.h"

namespace quintara {

// Creates and removes the bottom banner through the platform's ads service, and writes a log line
// for each interstitial or rewarded request. bannerView carries the state between calls:
// RequestBanner fills it, and RemoveAds sets it back to 0 so that a later request can create
// another. Start runs RequestAds, which leaves the banner alone, so a banner needs its own
// RequestBanner call.
void AdsController::Start() { RequestAds(); }

void AdsController::OnAppPause(bool paused) {
  if (paused || !watchedAd) return;
  if (engine::GameObject* holder = GetWorld().FindWithTag("UIManager")) {
    if (UIManager* ui = holder->GetComponent<UIManager>()) ui->ResumeLostGame();
  }
  // Cleared even when no UIManager was found, so one watched ad resumes the game at most once.
  watchedAd = false;
}

bool AdsController::Online() const {
  return engine::Platform(GetWorld()).device->Reachability() != engine::NetworkReachability::NotReachable;
}

void AdsController::RequestAds() {
  if (!Online()) return;
  if (rewardFailed) RequestReward();
  if (interstitialFailed) RequestInterstitial();
}

void AdsController::RequestReward() { engine::log::Info("广告奖励回复？"); }

void AdsController::RequestInterstitial() { engine::log::Info("RequestInterstitial:插屏广告的回复"); }

void AdsController::RequestBanner() {
  if (bannerView != 0 || !Online()) return;
  engine::MobileAds& ads = *engine::Platform(GetWorld()).ads;
  bannerView = ads.CreateBanner(bannerAdUnitId, engine::AdPosition::Bottom);
  // With ads switched off the banner is created but not loaded, and its id still blocks a second
  // one.
  if (bannerView != 0 && GameValues::AdsEnabled) ads.LoadBanner(bannerView, GetAdRequest());
}

engine::AdRequest AdsController::GetAdRequest() const {
  engine::AdRequest request;
  for (const std::string& device : testDeviceIds) request.testDevices.push_back(device);
  return request;
}

void AdsController::ShowRewardAd() { engine::log::Info("ShowRewardAd：显示得奖励的广告"); }

void AdsController::ShowInterstitialAd() { engine::log::Info("ShowInterstitialAd：显示插屏广告"); }

void AdsController::RemoveAds() {
  engine::log::Info("RemoveAds:移除广告");
  if (bannerView == 0) return;
  engine::MobileAds& ads = *engine::Platform(GetWorld()).ads;
  ads.HideBanner(bannerView);
  ads.DestroyBanner(bannerView);
  bannerView = 0;
}

}  // namespace quintara
