// The score keeper and the gem wallet: stored values, events and the speed-up every 20 points.
#include <climits>

#include "engine/store/world_store.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

// Checks the score and gem keepers against the persistent store, their events and the world's time
// scale. Both are reached through `Instance`, keep their value in memory and write it to the
// store, and read it back on `Reset`, so a test that plants a stored value must call `Reset`
// before expecting to see it.
TEST_F(MainScene, FreshStoreGivesAHundredGemsAndBestScoreZero) {
  EXPECT_EQ(GemManager::Instance(world)->CollectedGems(), 100);
  EXPECT_EQ(ScoreManager::Instance(world)->HighScore(), 0);
  GemManager::Instance(world)->AddGems(1);
  EXPECT_EQ(engine::Store(world).GetInt("GEMS"), 101);
  engine::Store(world).SetInt("GEMS", 0);
  GemManager::Instance(world)->Reset();
  EXPECT_EQ(GemManager::Instance(world)->CollectedGems(), 0);  // the default is for an absent key only
}

// The wallet never wraps: it stops at the 32-bit limits, saying so once for each time it gets there.
TEST_F(MainScene, TheWalletSaturatesAtItsLimitsWithOneLogLine) {
  GemManager& wallet = *GemManager::Instance(world);
  const struct {
    int start;
    std::vector<long long> changes;  // added, or removed when negative
    int result;
    int lines;
  } cases[] = {
      {INT_MAX, {1, 1}, INT_MAX, 1},       {INT_MAX - 5, {10}, INT_MAX, 1},   {INT_MAX - 5, {5}, INT_MAX, 0},
      {INT_MIN + 1, {-2, -2}, INT_MIN, 1}, {INT_MAX, {1, -1, 2}, INT_MAX, 2}, {0, {INT_MIN}, INT_MIN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    engine::Store(world).SetInt("GEMS", c.start);
    wallet.Reset();
    const engine::LogCapture log;
    for (const long long change : c.changes) {
      if (change >= 0) {
        wallet.AddGems(static_cast<int>(change));
      } else if (change == INT_MIN) {
        wallet.AddGems(INT_MIN);
      } else {
        wallet.RemoveGems(static_cast<int>(-change));
      }
    }
    EXPECT_EQ(wallet.CollectedGems(), c.result);
    EXPECT_EQ(engine::Store(world).GetInt("GEMS"), c.result);
    EXPECT_EQ(log.ErrorCount(), c.lines);
  }
}

// Stored values the game never writes: a text where a count belongs is reset with a log line.
TEST_F(MainScene, AGemCountOrBestScoreStoredAsTextIsResetWithALogLine) {
  engine::Store(world).SetString("GEMS", "9999999999");
  engine::Store(world).SetString("HIGHSCORE", "lots");
  const engine::LogCapture log;
  GemManager::Instance(world)->Reset();
  ScoreManager::Instance(world)->Reset();
  EXPECT_EQ(GemManager::Instance(world)->CollectedGems(), 100);
  EXPECT_EQ(ScoreManager::Instance(world)->HighScore(), 0);
  EXPECT_EQ(engine::Store(world).GetInt("GEMS", -1), 100);
  EXPECT_EQ(engine::Store(world).GetInt("HIGHSCORE", -1), 0);
  EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(MainScene, TimeScaleRisesEveryTwentyPoints) {
  struct Case {
    int score;
    float scale;
  };
  ScoreManager& score = *ScoreManager::Instance(world);
  int at = 0;
  // The step is 0.08 per 20 points up to 140 and 0.06 after that: 1 + 7 * 0.08 = 1.56 at 140, then
  // 1.62 at 160. The case at 150 shows that nothing changes between multiples of 20.
  for (const Case& c : {Case{19, 1.0f}, Case{20, 1.08f}, Case{140, 1.56f}, Case{150, 1.56f}, Case{160, 1.62f},
                        Case{180, 1.68f}, Case{200, 1.74f}}) {
    while (at < c.score) score.AddScore(1), ++at;
    EXPECT_NEAR(world.GetTime().timeScale, c.scale, 1e-4f) << c.score;
  }
  Game().GameOver();
  EXPECT_EQ(world.GetTime().timeScale, 1.0f);
}

TEST_F(MainScene, BestScoreIsStoredWhenItRisesAndReportedOnce) {
  engine::Store(world).SetInt("HIGHSCORE", 50);
  ScoreManager& score = *ScoreManager::Instance(world);
  score.Reset();
  std::vector<int> raised, updates;
  engine::Connection recordingBest = ScoreManager::HighscoreUpdated(world).Add([&](int v) { raised.push_back(v); });
  engine::Connection recordingScore = ScoreManager::ScoreUpdated(world).Add([&](int v) { updates.push_back(v); });
  for (int i = 0; i < 50; ++i) score.AddScore(1);
  EXPECT_FALSE(score.HasNewHighScore());
  EXPECT_TRUE(raised.empty());
  score.AddScore(1);
  score.AddScore(1);
  recordingBest.Reset();
  recordingScore.Reset();
  EXPECT_TRUE(score.HasNewHighScore());
  EXPECT_EQ(raised, (std::vector<int>{51, 52}));
  EXPECT_EQ(engine::Store(world).GetInt("HIGHSCORE"), 52);
  EXPECT_EQ(updates.size(), 52u);
  score.Reset();
  EXPECT_EQ(score.Score(), 0);
  EXPECT_EQ(score.HighScore(), 52);
}

TEST_F(MainScene, KeepersSurviveReloadsAndDuplicatesRemoveThemselves) {
  ScoreManager* score = ScoreManager::Instance(world);
  GemManager* gems = GemManager::Instance(world);
  score->AddScore(3);
  world.LoadScene("Main");
  world.Step();  // the scene is replaced at the end of this frame
  world.Step();  // and the new controller starts in the next
  EXPECT_EQ(ScoreManager::Instance(world), score);
  EXPECT_EQ(GemManager::Instance(world), gems);
  std::vector<ScoreManager*> scores;
  world.FindComponents(scores);
  EXPECT_EQ(scores.size(), 1u);
  EXPECT_EQ(score->Score(), 0);  // the new controller reset it
}

}  // namespace
}  // namespace quintara
