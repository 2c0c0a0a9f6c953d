// The ads facade: its single instance and the analytics events.
#include "game/services/ad_manager.h"

#include "engine/platform/activity_bridge.h"

namespace quintara {

AdManager& AdManager::GetInstance(engine::World& world) {
  if (instance_ == nullptr) {
    if (AdManager* found = world.FindComponent<AdManager>()) return *found;
    world.CreateObject("AdManager").AddComponent<AdManager>();
  }
  return *instance_;
}

void AdManager::OnCreate() {
  if (instance_ != nullptr && instance_ != this) {
    GetWorld().DestroyImmediate(&Object());
    return;
  }
  instance_ = this;
  GetWorld().SurviveLoads(&Object());
}

void AdManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

bool AdManager::IsVideoFlag() const { return GetWorld().Platform().activity->CallFlag("getVideoFlag", {}); }

void AdManager::UserCustomEvent(const std::string& eventName) {
  const engine::ActivityArg args[] = {eventName};
  GetWorld().Platform().activity->Call("userCustomEvent", args);
}

}  // namespace quintara
