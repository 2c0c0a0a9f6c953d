// The game's side of the leaderboard service.
#pragma once

#include "engine/core/world.h"
#include "engine/platform/leaderboards.h"
#include "game/foundation/keeper.h"

namespace quintara {

class LeaderboardsManager final : public Keeper<LeaderboardsManager> {
 public:
  // A quiet sign-in attempt.
  void JustLogin() { GetWorld().Platform().leaderboards->SignIn(true, {}); }
};

}  // namespace quintara
