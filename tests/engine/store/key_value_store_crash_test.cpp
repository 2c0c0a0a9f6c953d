// Key-value store durability against a real crash: a child process is killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <functional>

#include "engine/store/key_value_store.h"
#include "tests/support/child_process.h"
#include "tests/support/store_test_folder.h"

namespace engine {
namespace {

using store_test::QueryFile;

// Runs `work` in a forked child, which must end by killing itself; true when the child died of
// SIGKILL. A child that returns from `work` exits at once and never runs the parent's test code.
bool RunUntilKilled(const std::function<void()>& work) {
  store_test::ChildProcess child([&](store_test::ChildProcess&) {
    work();
    return 1;
  });
  return child.EndingSignal() == SIGKILL;
}

TEST(KeyValueStoreCrashTest, KillRightAfterFlushKeepsTheFlushedValues) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  ASSERT_TRUE(RunUntilKilled([&] {
    auto store = KeyValueStore::Open(path);
    store->SetInt("HIGHSCORE", 1234);
    store->SetString("NAME", "小球");
    store->Flush();
    kill(getpid(), SIGKILL);  // with the store still open: no destructor flushes or closes it
  }));

  EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
  auto store = KeyValueStore::Open(path);
  EXPECT_TRUE(store->IsWritable());
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 1234);
  EXPECT_EQ(store->GetString("NAME"), "小球");
}

TEST(KeyValueStoreCrashTest, KillWithUnflushedWritesKeepsTheLastFlushedState) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  ASSERT_TRUE(RunUntilKilled([&] {
    auto store = KeyValueStore::Open(path);
    store->SetInt("HIGHSCORE", 100);
    store->SetInt("GEMS", 7);
    store->Flush();
    store->SetInt("HIGHSCORE", 200);
    store->DeleteKey("GEMS");
    store->SetString("NEW", "lost");
    kill(getpid(), SIGKILL);
  }));

  EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 100);
  EXPECT_EQ(store->GetInt("GEMS"), 7);
  EXPECT_FALSE(store->HasKey("NEW"));
}

}  // namespace
}  // namespace engine
