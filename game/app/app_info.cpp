// The settings record: registration, link composition and the frame rate.
#include "game/app/app_info.h"

#include "game/app/utilities.h"
#include "game/foundation/world_instance.h"

namespace quintara {

AppInfo* AppInfo::Instance(engine::World& world) { return WorldInstance<AppInfo>::Get(world); }

void AppInfo::OnCreate() { WorldInstance<AppInfo>::Set(GetWorld(), this); }

void AppInfo::OnDestroy() { WorldInstance<AppInfo>::Clear(GetWorld(), this); }

void AppInfo::Start() {
  // The identifiers are escaped as they go into the links: a value with "?", "&" or "/" would
  // otherwise change which page or which query the link names.
  APPSTORE_LINK += Utilities::EscapeURL(APPSTORE_ID);
  PLAYSTORE_LINK += Utilities::EscapeURL(BUNDLE_ID);
  APPSTORE_SHARE_LINK += Utilities::EscapeURL(APPSTORE_ID);
  PLAYSTORE_SHARE_LINK += Utilities::EscapeURL(BUNDLE_ID);
  FACEBOOK_LINK += Utilities::EscapeURL(FACEBOOK_ID);
  TWITTER_LINK += Utilities::EscapeURL(TWITTER_NAME);
  GetWorld().GetTime().targetFrameRate = targetFrameRate;
}

}  // namespace quintara
