// The phone's services on desktop play, as one set the app installs into its world.
#pragma once

#include "engine/platform/platform_services.h"
#include "platform/desktop/desktop_activity.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_leaderboards.h"

namespace platform {

struct DesktopPlatform {
  explicit DesktopPlatform(DesktopDeviceDesc deviceDesc = {}) : device(std::move(deviceDesc)) {}

  DesktopActivity activity;
  DesktopDevice device;
  DesktopAds ads;
  DesktopLeaderboards leaderboards;

  engine::PlatformServices Services() {
    return {.activity = &activity, .device = &device, .ads = &ads, .leaderboards = &leaderboards};
  }
};

}  // namespace platform
