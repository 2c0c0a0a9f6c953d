// A store another program held locked as the game started: the game plays on defaults without
// waiting, and once the file opens the session's progress joins what it holds: the best score the
// higher of the two, the gems the stored balance plus what was earned less what was spent, bought
// characters and claimed rewards kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/store/world_store.h"
#include "game/gifts/daily_reward_controller.h"
#include "tests/game/ui/main_screens_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

using engine::store_test::ChildProcess;

// The save of an earlier session, then held by another process in exclusive locking mode (which
// blocks even readers) until told to let go.
struct LockedSave {
  engine::store_test::StoreTestFolder folder;
  std::string path = folder.Path("quintara.db");
  std::unique_ptr<ChildProcess> holder;

  LockedSave() {
    {
      auto store = engine::KeyValueStore::Open(path);
      store->SetInt("HIGHSCORE", 90);
      store->SetInt("GEMS", 500);
      store->SetInt("EMBER", 1);
      store->SetInt("MutePreference", 1);
    }
    holder = std::make_unique<ChildProcess>([this](ChildProcess& self) {
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      const int rc =
          sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET int_value = 1 WHERE 0;",
                       nullptr, nullptr, nullptr);
      self.Tell();
      self.Hear();
      sqlite3_close(db);
      return rc == SQLITE_OK ? 0 : 1;
    });
    EXPECT_TRUE(holder->Hear());
  }
  void LetGo() {
    holder->Tell();
    EXPECT_EQ(holder->Wait(), 0);
  }
};

struct StoreReadLate : LockedSave, testing::MainScreens {
  StoreReadLate() : MainScreens(path) {}
};

TEST_F(StoreReadLate, TheSessionsProgressJoinsWhatTheFileHoldsOnceItOpens) {
  engine::KeyValueStore& store = engine::Store(world);
  ASSERT_EQ(store.State(), engine::StoreState::Waiting);
  EXPECT_EQ(Gems(), 100) << "played on defaults";
  // The session earns 40, spends 50 of them on a continue, sets a best score under the stored
  // one, buys a character and claims the daily reward.
  GemManager::Instance(world)->AddGems(40);
  GemManager::Instance(world)->RemoveGems(50);
  ScoreManager::Instance(world)->UpdateHighScore(70);
  store.SetInt("ASH", 1);
  DailyRewardController::Instance(world)->SetNextRewardTime(1800);
  Frames(3 * 60);
  EXPECT_EQ(store.State(), engine::StoreState::Waiting);

  LetGo();
  ASSERT_TRUE(StepUntil([&] { return store.IsWritable(); }, 3 * 60));
  EXPECT_EQ(Gems(), 490);
  EXPECT_EQ(ScoreManager::Instance(world)->HighScore(), 90);
  EXPECT_EQ(store.GetInt("EMBER"), 1);
  EXPECT_EQ(store.GetInt("ASH"), 1);
  EXPECT_EQ(store.GetInt("MutePreference"), 1) << "not touched by the session: the file's";
  EXPECT_GT(DailyRewardController::Instance(world)->TimeUntilReward().TotalSeconds(), 1700.0) << "the claim kept";
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(engine::store_test::QueryFile(path, "SELECT int_value FROM kv WHERE key = 'GEMS'"), "490");
  EXPECT_EQ(engine::store_test::QueryFile(path, "SELECT int_value FROM kv WHERE key = 'ASH'"), "1");
}

}  // namespace
}  // namespace quintara
