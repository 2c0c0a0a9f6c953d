// The phone's services as the app installs them into a World: one back-end per service, not owned.
#pragma once

namespace engine {

class ActivityBridge;
class Device;
class Leaderboards;
class MobileAds;

// Every member read from World::Platform() is set: what the app left empty answers each call
// with a "not available" line and a safe default.
struct PlatformServices {
  ActivityBridge* activity = nullptr;
  Device* device = nullptr;
  MobileAds* ads = nullptr;
  Leaderboards* leaderboards = nullptr;
};

}  // namespace engine
