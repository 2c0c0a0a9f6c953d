// Choosing and installing the SDK's activity.
#include "app/sdk_backend.h"

#include "engine/store/world_store.h"
#include "platform/jni/embedded_jvm.h"
#include "platform/jni/jni_messages.h"
#include "platform/jni/player_connection.h"

namespace quintara::app {

std::unique_ptr<SdkBackend> SdkBackend::Create(const Options& o, std::string& error) {
  auto backend = std::make_unique<SdkBackend>();
  constexpr std::pair<std::string_view, platform::VideoSupply> SUPPLIES[] = {
      {"available", platform::VideoSupply::Available},
      {"none", platform::VideoSupply::None},
      {"fail", platform::VideoSupply::Fail}};
  for (const auto& [name, supply] : SUPPLIES) {
    // A name that matches no entry leaves videos_ at its initial Available.
    if (o.video == name) backend->videos_ = supply;
  }
  backend->acceptSignIn_ = o.signIn != "refuse";
  backend->answersVideos_ = o.replay.empty();
  // jni_ stays null on this path, and Install and Uninstall read that null as the choice of the
  // desktop's activity.
  if (o.sdk != "jvm") return backend;
  const std::string classPath = o.sdkClassPath.empty() ? QUINTARA_PLAYER_JAR : o.sdkClassPath;
  JavaVM* vm = platform::jni::ProcessJvm({.classPath = classPath}, error);
  if (vm == nullptr) return nullptr;
  backend->jni_ = platform::jni::ConnectPlayer(vm, error);
  if (!backend->jni_) return nullptr;
  engine::log::Info("sdk: the publisher SDK's calls go over JNI to the Java activity (class path {})", classPath);
  return backend;
}

// Keeps pointers into `phone` and hands out ones into `world`, so Uninstall has to run while both
// still exist.
engine::PlatformServices SdkBackend::Install(engine::World& world, platform::DesktopPlatform& phone) {
  engine::PlatformServices services = phone.Services();
  leaderboards_ = &phone.leaderboards;
  leaderboards_->acceptSignIn = acceptSignIn_;
  leaderboards_->KeepScoresIn(&engine::Store(world));
  if (jni_) {
    services.activity = jni_.get();
    platform::jni::SetMessageTarget(&world.Messages());
  } else {
    desktop_ = &phone.activity;
    desktop_->SupplyVideos(videos_);
    desktop_->AnswerThrough(answersVideos_ ? &world.Messages() : nullptr);
  }
  return services;
}

// Runs twice in a windowed run: from SdkUninstall before the world goes, then from the destructor,
// when the phone is already destroyed. Clearing desktop_ and leaderboards_ keeps the second call
// from touching it.
void SdkBackend::Uninstall() {
  if (jni_) platform::jni::SetMessageTarget(nullptr);
  if (desktop_ != nullptr) {
    desktop_->ShowScreensIn(nullptr);
    desktop_->AnswerThrough(nullptr);
  }
  desktop_ = nullptr;
  if (leaderboards_ != nullptr) {
    leaderboards_->ShowScreensIn(nullptr);
    leaderboards_->KeepScoresIn(nullptr);
  }
  leaderboards_ = nullptr;
}

void SdkBackend::ShowScreensIn(engine::World& world, bool activityScreens) {
  if (leaderboards_ != nullptr) leaderboards_->ShowScreensIn(&world);
  // Over JNI desktop_ is null, so only the leaderboard's screens show; before Install or after
  // Uninstall neither does.
  if (desktop_ != nullptr && activityScreens) desktop_->ShowScreensIn(&world);
}

}  // namespace quintara::app
