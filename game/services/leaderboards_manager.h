// The leaderboard service client. Until the service lands this keeps the interface and counts
// quiet sign-ins.
#pragma once

#include "engine/core/world.h"

namespace quintara {

class LeaderboardsManager final : public engine::ComponentOf<LeaderboardsManager> {
 public:
  static inline LeaderboardsManager* Instance = nullptr;
  int quietLogins = 0;

  void JustLogin() { ++quietLogins; }

  void OnCreate() override {
    if (Instance != nullptr && Instance != this) {
      GetWorld().DestroyImmediate(&Object());
      return;
    }
    Instance = this;
    GetWorld().SurviveLoads(&Object());
  }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace quintara
