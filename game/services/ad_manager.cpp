// The ads facade: its single instance and the analytics events.
#include "game/services/ad_manager.h"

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

void AdManager::UserCustomEvent(const std::string& eventName) { sentEvents.push_back(eventName); }

}  // namespace quintara
