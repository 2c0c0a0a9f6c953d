// The ads facade: video availability and the analytics events.
#include "game/services/ad_manager.h"

#include "engine/platform/activity_bridge.h"
#include "engine/platform/world_platform.h"

namespace quintara {

void AdManager::OnCreate() { GetWorld().SurviveLoads(&Object()); }

bool AdManager::IsVideoFlag() const { return engine::Platform(GetWorld()).activity->CallFlag("getVideoFlag", {}); }

void AdManager::UserCustomEvent(const std::string& eventName) {
  const engine::ActivityArg args[] = {eventName};
  engine::Platform(GetWorld()).activity->Call("userCustomEvent", args);
}

}  // namespace quintara
