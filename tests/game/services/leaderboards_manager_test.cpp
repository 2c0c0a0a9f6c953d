// The leaderboards as the game uses them: quiet sign-ins stop for the run once refused, an asked
// sign-in always tries, the best score of each request is reported (0 too) and the board shown;
// nothing offline or off a phone; one manager per run.
#include "game/services/leaderboards_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/world_platform.h"
#include "engine/store/world_store.h"
#include "game/core/score_manager.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara {
namespace {

// The service answers a sign-in when the test says so, as a real one answers later.
class LaterLeaderboards final : public engine::Leaderboards {
 public:
  void Activate() override { ++activations; }
  // Keeps the callback instead of calling it, so several sign-ins can wait at once and be answered
  // in any order.
  void SignIn(bool quiet, SignInDone done) override { pending.push_back({quiet, std::move(done)}); }
  bool IsSignedIn() const override { return signedIn; }
  void ReportScore(std::string_view boardId, int64_t score) override {
    // The board id is copied into a string because a string_view need not stay valid after the
    // call.
    reports.emplace_back(std::string(boardId), score);
  }
  void ShowBoard(std::string_view) override { ++boards; }
  // Sets the signed-in state before running the callback, so code in the callback that asks
  // IsSignedIn sees the new answer. The entry stays in `pending`, so its size counts all the
  // sign-ins ever asked for, answered or not, and the indexes stay fixed.
  void Answer(size_t i, bool accepted) {
    signedIn = accepted;
    pending.at(i).done(accepted, accepted ? "" : "refused by the player");
  }

  struct Request {
    bool quiet;
    SignInDone done;
  };
  std::vector<Request> pending;
  std::vector<std::pair<std::string, int64_t>> reports;
  bool signedIn = false;
  int activations = 0;
  int boards = 0;
};

struct Boards {
  explicit Boards(platform::DesktopDeviceDesc desc = {}) : phone(std::move(desc)) {
    engine::SetPlatformServices(world, {.device = &phone.device, .leaderboards = &service});
    world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // The first step gives both managers their start before a test uses them.
    world.Step();
  }
  void SetBest(int best) { ScoreManager::Instance(world)->UpdateHighScore(best); }

  platform::DesktopPlatform phone;  // these outlive the world
  LaterLeaderboards service;
  // Members are destroyed in reverse order, so the world goes before the phone and the service it
  // points to.
  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
  LeaderboardsManager& manager = world.CreateObject("LeaderboardsManager").AddComponent<LeaderboardsManager>();
};

TEST(LeaderboardsManager, ARefusedQuietSignInStopsTheQuietOnesButNotAnAskedOne) {
  Boards b;
  b.world.Step();
  // The constructor has already stepped once, so a count of 1 after this second step shows that
  // activation is not repeated in each frame.
  EXPECT_EQ(b.service.activations, 1);
  EXPECT_EQ(b.manager.leaderboardId, LeaderboardsManager::LEADERBOARD_ID);
  b.manager.JustLogin();
  ASSERT_EQ(b.service.pending.size(), 1u);
  EXPECT_TRUE(b.service.pending[0].quiet);
  b.service.Answer(0, false);
  EXPECT_TRUE(b.manager.loginRejected);
  b.manager.JustLogin();
  EXPECT_EQ(b.service.pending.size(), 1u) << "no quiet attempt for the rest of the run";

  b.manager.ShowLeaderboard();
  // The refusal recorded above does not hold back a request made by the player: a second entry
  // appears, this time not quiet.
  ASSERT_EQ(b.service.pending.size(), 2u);
  EXPECT_FALSE(b.service.pending[1].quiet);
  const engine::LogCapture log;
  b.service.Answer(1, false);
  EXPECT_TRUE(log.Contains("UNABLE TO LOGIN:refused by the player"));
  EXPECT_TRUE(b.service.reports.empty());
  EXPECT_EQ(b.service.boards, 0);
}

TEST(LeaderboardsManager, EachAskedSignInReportsTheBestReadAtItsOwnCallThenShowsTheBoard) {
  Boards b;
  b.manager.ShowLeaderboard();  // best 0, still reported
  // Raised while the first request is still waiting, so the two calls see different best scores, 0
  // and 42.
  b.SetBest(42);
  b.manager.ShowLeaderboard();
  ASSERT_EQ(b.service.pending.size(), 2u);
  // Answered in reverse order: request 1 reports 42 first, then request 0 reports 0. If the score
  // were read when the answer comes, both would report 42.
  b.service.Answer(1, true);
  b.service.Answer(0, true);
  using Report = std::pair<std::string, int64_t>;
  EXPECT_EQ(b.service.reports,
            (std::vector<Report>{{LeaderboardsManager::LEADERBOARD_ID, 42}, {LeaderboardsManager::LEADERBOARD_ID, 0}}));
  EXPECT_EQ(b.service.boards, 2);
  // Signed in: reported and shown at once.
  b.manager.ShowLeaderboard();
  // No third sign-in is queued, since the service already says that the player is signed in.
  EXPECT_EQ(b.service.pending.size(), 2u);
  EXPECT_EQ(b.service.boards, 3);
  EXPECT_TRUE(b.manager.IsLogged());
}

TEST(LeaderboardsManager, OfflineOrOffAPhoneOnlyTheFirstLineIsWritten) {
  // Each case changes one thing: the first is offline on the default platform, the second keeps
  // the default connection but runs as a Linux player.
  for (const platform::DesktopDeviceDesc& desc :
       {platform::DesktopDeviceDesc{.reachability = engine::NetworkReachability::NotReachable},
        platform::DesktopDeviceDesc{.platform = engine::RuntimePlatform::LinuxPlayer}}) {
    Boards b(desc);
    const engine::LogCapture log;
    b.manager.ShowLeaderboard();
    b.manager.JustLogin();
    EXPECT_TRUE(b.service.pending.empty());
    // Two calls but one line: ShowLeaderboard writes its line before it gives up, while JustLogin
    // stays silent.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("ShowLeaderboard called :显示排行榜"));
  }
}

TEST(LeaderboardsManager, ALaterCopyRemovesItselfAndTheFirstKeepsServing) {
  Boards b;
  engine::GameObject& holder = b.world.CreateObject("LeaderboardsManager (reloaded)");
  // Taken before AddComponent, which destroys the holder of a second manager; after that only this
  // reference may be asked about it.
  const engine::ObjectRef copy = &holder;
  holder.AddComponent<LeaderboardsManager>();
  EXPECT_FALSE(copy);
  EXPECT_EQ(LeaderboardsManager::Instance(b.world), &b.manager);
}

}  // namespace
}  // namespace quintara
