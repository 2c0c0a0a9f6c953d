// The app's settings record: its name, store identifiers, store, social and support links, and the
// frame rate it runs at. The links are completed once before the first frame.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace quintara {

class AppInfo final : public engine::ComponentOf<AppInfo> {
 public:
  static AppInfo* Instance(engine::World& world);

  std::string APP_NAME = "Quintara";
  std::string APPSTORE_ID = "0000000000";  // assigned by the store at release
  std::string BUNDLE_ID = "com.quintara.game";
  std::string APPSTORE_LINK = "itms-apps://itunes.apple.com/app/id";
  std::string PLAYSTORE_LINK = "market://details?id=";
  std::string APPSTORE_SHARE_LINK = "https://apps.apple.com/app/id";
  std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
  std::string APPSTORE_HOMEPAGE = "[YOUR_APPSTORE_PUBLISHER_LINK]";
  std::string PLAYSTORE_HOMEPAGE = "[YOUR_GOOGLEPLAY_PUBLISHER_NAME]";
  std::string FACEBOOK_ID = "[YOUR_FACEBOOK_PAGE_ID]";
  std::string TWITTER_NAME = "[YOUR_TWITTER_PAGE_NAME]";
  std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
  std::string FACEBOOK_LINK = "https://www.facebook.com/";
  std::string TWITTER_LINK = "https://twitter.com/";
  int targetFrameRate = 60;

  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace quintara
