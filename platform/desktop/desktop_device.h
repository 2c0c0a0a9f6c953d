// The device on desktop play: links go to the desktop's opener, the platform is a setting.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/device.h"

namespace platform {

struct DesktopDeviceDesc {
  std::string appVersion;
  // Android unless set otherwise, so that every feature of the phone build can be played.
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  engine::NetworkReachability reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
  // Started with the link as its only argument (looked up on PATH), never through a shell.
  std::string opener = "xdg-open";
  // The desktop's own preferred languages (platform::PreferredLocales), most preferred first.
  std::vector<std::string> languages;
};

class DesktopDevice final : public engine::Device {
 public:
  explicit DesktopDevice(DesktopDeviceDesc desc = {}) : desc_(std::move(desc)) {}
  ~DesktopDevice() override;
  DesktopDevice(const DesktopDevice&) = delete;
  DesktopDevice& operator=(const DesktopDevice&) = delete;

  // Does not wait for the opener; it is reaped by a later call or when the device goes.
  bool OpenLink(std::string_view url) override;
  std::string_view AppVersion() const override { return desc_.appVersion; }
  engine::RuntimePlatform Platform() const override { return desc_.platform; }
  engine::NetworkReachability Reachability() const override { return desc_.reachability; }
  std::vector<std::string> PreferredLanguages() const override { return desc_.languages; }

 private:
  void ReapOpeners();

  DesktopDeviceDesc desc_;
  std::vector<pid_t> openers_;  // started and not yet reaped
};

}  // namespace platform
