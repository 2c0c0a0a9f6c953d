// The ads facade: its single instance and the analytics events.
#include "game/services/ad_manager.h"

#include "engine/platform/activity_bridge.h"
#include "engine/platform/world_platform.h"
#include "game/foundation/world_instance.h"

namespace quintara {

AdManager& AdManager::GetInstance(engine::World& world) {
  if (AdManager* instance = WorldInstance<AdManager>::Get(world)) return *instance;
  if (AdManager* found = world.FindComponent<AdManager>()) return *found;
  return world.CreateObject("AdManager").AddComponent<AdManager>();
}

void AdManager::OnCreate() {
  if (AdManager* first = WorldInstance<AdManager>::Get(GetWorld()); first != nullptr && first != this) {
    GetWorld().DestroyImmediate(&Object());
    return;
  }
  WorldInstance<AdManager>::Set(GetWorld(), this);
  GetWorld().SurviveLoads(&Object());
}

void AdManager::OnDestroy() { WorldInstance<AdManager>::Clear(GetWorld(), this); }

bool AdManager::IsVideoFlag() const { return engine::Platform(GetWorld()).activity->CallFlag("getVideoFlag", {}); }

void AdManager::UserCustomEvent(const std::string& eventName) {
  const engine::ActivityArg args[] = {eventName};
  engine::Platform(GetWorld()).activity->Call("userCustomEvent", args);
}

}  // namespace quintara
