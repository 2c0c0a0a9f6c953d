// The ads facade: its single instance and the analytics events.
#include "game/services/ad_manager.h"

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

void AdManager::UserCustomEvent(const std::string& eventName) { sentEvents.push_back(eventName); }

}  // namespace quintara
