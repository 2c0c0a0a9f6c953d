// The game's side of the online leaderboard service: the service made active at the start, a quiet
// sign-in once the cross-promotion has ended, and on request a sign-in if needed, the best score
// reported and the service's board shown. Only on a phone (Android or iPhone) and only online.
#pragma once

#include <string>

#include "game/foundation/keeper.h"

namespace quintara {

class LeaderboardsManager final : public Keeper<LeaderboardsManager> {
 public:
  // Issued by the leaderboard service for the game's high-score board.
  static constexpr const char* LEADERBOARD_ID = "[YOUR_LEADERBOARD_ID]";

  // A quiet sign-in was refused in this run: no further quiet attempt until the app restarts.
  bool loginRejected = false;
  std::string leaderboardId;

  static LeaderboardsManager* Instance(engine::World& world) { return Keeper::Instance(world); }

  void JustLogin();
  bool IsLogged() const;
  void ShowLeaderboard();

  void OnCreate() override;
  void Start() override;

 private:
  bool Reachable() const;
  void ReportAndShow(int best) const;
};

}  // namespace quintara
