// The game's entry point for rewarded videos and analytics events, both asked of the publisher's
// SDK through the phone's activity.
#pragma once

#include <string>

#include "game/foundation/scene_singleton.h"

namespace quintara {

// Reached through GetInstance(world): the one in the open scene, or one made on first use.
class AdManager final : public SceneSingleton<AdManager> {
 public:
  static constexpr const char* CLASS_NAME = "AdManager";
  static constexpr const char* LEVEL_1 = "level_1";
  static constexpr const char* LEVEL_2 = "level_2";
  static constexpr const char* LEVEL_3 = "level_3";

  bool IsVideoFlag() const;
  void UserCustomEvent(const std::string& eventName);

  // Lives across scene loads wherever it was made.
  void OnCreate() override;
};

}  // namespace quintara
