// The leaderboard service client. Until the service lands this keeps the interface and counts
// quiet sign-ins.
#pragma once

#include "engine/core/world.h"
#include "game/foundation/keeper.h"

namespace quintara {

class LeaderboardsManager final : public Keeper<LeaderboardsManager> {
 public:
  int quietLogins = 0;

  void JustLogin() { ++quietLogins; }
};

}  // namespace quintara
