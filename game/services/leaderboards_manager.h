// The game's side of the leaderboard service.
#pragma once

#include "engine/core/world.h"
#include "engine/platform/leaderboards.h"
#include "engine/platform/world_platform.h"
#include "game/foundation/keeper.h"

namespace quintara {

class LeaderboardsManager final : public Keeper<LeaderboardsManager> {
 public:
  // A quiet sign-in attempt.
  void JustLogin() { engine::Platform(GetWorld()).leaderboards->SignIn(true, {}); }
};

}  // namespace quintara
