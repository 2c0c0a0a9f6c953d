// The game's entry point for rewarded videos and analytics events. Until the publisher SDK lands
// this keeps the interface: no video is offered unless a test or the desktop says so, and events
// are recorded.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace quintara {

class AdManager final : public engine::ComponentOf<AdManager> {
 public:
  static constexpr const char* LEVEL_1 = "level_1";
  static constexpr const char* LEVEL_2 = "level_2";
  static constexpr const char* LEVEL_3 = "level_3";

  // The one instance, found in the open scene or made on first use.
  static AdManager& GetInstance(engine::World& world);

  bool IsVideoFlag() const { return videoAvailable; }
  void UserCustomEvent(const std::string& eventName);

  bool videoAvailable = false;
  std::vector<std::string> sentEvents;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace quintara
