// The game's entry point for rewarded videos and analytics events, both asked of the publisher's
// SDK through the phone's activity.
#pragma once

#include <string>

#include "engine/core/world.h"

namespace quintara {

class AdManager final : public engine::ComponentOf<AdManager> {
 public:
  static constexpr const char* LEVEL_1 = "level_1";
  static constexpr const char* LEVEL_2 = "level_2";
  static constexpr const char* LEVEL_3 = "level_3";

  // The one instance, found in the open scene or made on first use.
  static AdManager& GetInstance(engine::World& world);

  bool IsVideoFlag() const;
  void UserCustomEvent(const std::string& eventName);

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace quintara
