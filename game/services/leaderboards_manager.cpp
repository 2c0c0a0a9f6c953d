// Signing in, reporting the best score and showing the board.
#include "game/services/leaderboards_manager.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/leaderboards.h"
#include "engine/platform/world_platform.h"
#include "game/core/score_manager.h"

namespace quintara {

// Puts the leaderboard service behind a check for a phone with a network, with two ways to sign
// in. JustLogin asks quietly and keeps a refusal in loginRejected, which stops its later attempts.
// ShowLeaderboard ignores that flag: it goes straight to ReportAndShow when signed in, and
// otherwise signs in first and continues from the answer. Both callbacks hold a Ref and test it,
// since the manager may be gone by then.
void LeaderboardsManager::OnCreate() {
  Keeper::OnCreate();
  // Must follow Keeper::OnCreate, which settles which manager is the instance; just that one takes
  // the constant, replacing any id it held.
  if (Instance(GetWorld()) == this) leaderboardId = LEADERBOARD_ID;
}

void LeaderboardsManager::Start() { engine::Platform(GetWorld()).leaderboards->Activate(); }

bool LeaderboardsManager::Reachable() const {
  const engine::Device& device = *engine::Platform(GetWorld()).device;
  const engine::RuntimePlatform platform = device.Platform();
  const bool phone = platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhone;
  return phone && device.Reachability() != engine::NetworkReachability::NotReachable;
}

void LeaderboardsManager::JustLogin() {
  if (!Reachable() || loginRejected) return;
  engine::Platform(GetWorld())
      .leaderboards->SignIn(true, [self = engine::Ref<LeaderboardsManager>(this)](bool signedIn, std::string_view) {
        if (LeaderboardsManager* manager = self.Get()) manager->loginRejected = !signedIn;
      });
}

bool LeaderboardsManager::IsLogged() const { return engine::Platform(GetWorld()).leaderboards->IsSignedIn(); }

void LeaderboardsManager::ShowLeaderboard() {
  engine::log::Info("ShowLeaderboard called :显示排行榜");
  if (!Reachable()) return;
  const ScoreManager* score = ScoreManager::Instance(GetWorld());
  // The best of this call, even if a better one is made before the sign-in answers.
  const int best = score != nullptr ? score->HighScore() : 0;
  if (IsLogged()) {
    ReportAndShow(best);
    return;
  }
  engine::Platform(GetWorld())
      .leaderboards->SignIn(
          false, [self = engine::Ref<LeaderboardsManager>(this), best](bool signedIn, std::string_view error) {
            if (!signedIn) {
              engine::log::Info("UNABLE TO LOGIN:{}", error);
              return;
            }
            // If the manager has gone by now, the score is not reported and no board opens.
            if (const LeaderboardsManager* manager = self.Get()) manager->ReportAndShow(best);
          });
}

void LeaderboardsManager::ReportAndShow(int best) const {
  engine::Leaderboards& service = *engine::Platform(GetWorld()).leaderboards;
  // The score is handed over before the board is requested, so the request for the board follows
  // the new best.
  service.ReportScore(leaderboardId, static_cast<int64_t>(best));
  service.ShowBoard(leaderboardId);
}

}  // namespace quintara
