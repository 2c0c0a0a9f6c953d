// The activity the game's SDK calls reach, chosen by --sdk: the desktop's in-process stand-in, or a
// Java activity on the JVM of this process (the one already running, or an embedded one on
// --sdk-classpath, by default the built player class and stand-in), reached over JNI as on a phone.
#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/jni/jni_activity.h"

namespace quintara::app {

class SdkBackend {
 public:
  // Null, with `error` said, when --sdk jvm finds no JVM, no player class or no activity.
  static std::unique_ptr<SdkBackend> Create(const Options& options, std::string& error);

  // The phone's services with this back-end's activity, for a world whose SDK answers reach `world`.
  engine::PlatformServices Install(engine::World& world, platform::DesktopPlatform& phone);
  // Windowed runs: the desktop's services show their screens in the world (after its other input
  // sources, so that a screen over the game takes the back key from it): the leaderboard's, and
  // with `activityScreens` the desktop activity's (videos, banner, exit dialog).
  void ShowScreensIn(engine::World& world, bool activityScreens = true);
  // Stops the answers before the world goes: a Java thread may still be sending one.
  void Uninstall();
  ~SdkBackend() { Uninstall(); }

 private:
  std::unique_ptr<platform::jni::JniActivity> jni_;                  // null: the desktop's stand-in
  platform::DesktopActivity* desktop_ = nullptr;                     // answering through the world's messages
  platform::VideoSupply videos_ = platform::VideoSupply::Available;  // the stand-in's, from --video
  platform::DesktopLeaderboards* leaderboards_ = nullptr;            // keeping scores in the world's store
  bool acceptSignIn_ = true;                                         // --sign-in
  bool answersVideos_ = true;  // false on a replay: the answers are the recording's
};

// Declared after the world, so the SDK's answers stop before the world goes.
struct SdkUninstall {
  explicit SdkUninstall(SdkBackend& backend) : sdk(backend) {}
  SdkUninstall(const SdkUninstall&) = delete;
  SdkUninstall& operator=(const SdkUninstall&) = delete;
  ~SdkUninstall() { sdk.Uninstall(); }
  SdkBackend& sdk;
};

}  // namespace quintara::app
