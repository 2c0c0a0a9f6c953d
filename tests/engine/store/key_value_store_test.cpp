// Key-value store: reads and writes, flushing and reopening, and a flush that fails.
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>

#include "engine/core/log.h"
#include "tests/support/store_test_folder.h"

namespace engine {
namespace {

using store_test::QueryFile;

// Runs a key-value store on a real SQLite file and compares what callers see in memory with what a
// second connection reads from disk. Writes stay pending until Flush, a due FlushIfDue or the
// closing of the store. The fixture opens a fresh store for each of its tests, and Reopen shows
// what reached the file. The memory-only test works without the fixture, as it has no file.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  void Reopen() {
    // The old store must be gone before the new one opens: a plain assignment would open the
    // second while the first still held pending changes. Tests that skip Flush rely on this close
    // to write them out.
    store.reset();
    store = KeyValueStore::Open(path);
  }

  // Declaration order matters: path needs folder, store needs path, and destruction in reverse
  // closes the database before its folder is removed.
  store_test::StoreTestFolder folder;
  std::string path = folder.Path("save/store.db");
  std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(path);
};

TEST_F(KeyValueStoreTest, NewFileIsPersistentAndAbsentKeysGiveDefaults) {
  EXPECT_TRUE(store->IsWritable());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(store->HasKey("HIGHSCORE"));
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 0);
  EXPECT_EQ(store->GetInt("HIGHSCORE", 7), 7);
  EXPECT_EQ(store->GetString("NAME"), "");
  EXPECT_EQ(store->GetString("NAME", "guest"), "guest");
  EXPECT_FALSE(store->IsDirty());
}

TEST_F(KeyValueStoreTest, WritesAreVisibleAtOnceAndDurableAfterFlush) {
  store->SetInt("HIGHSCORE", 42);
  store->SetString("NAME", "ball");
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 42);
  EXPECT_EQ(store->GetString("NAME"), "ball");
  EXPECT_TRUE(store->IsDirty());
  // Another connection still counts 0 rows, since both writes are pending. A failed query would
  // give an empty string, so this also shows that the table exists.
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM kv"), "0");

  store->Flush();
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(QueryFile(path, "SELECT int_value FROM kv WHERE key = 'HIGHSCORE'"), "42");

  Reopen();
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 42);
  EXPECT_EQ(store->GetString("NAME"), "ball");
  EXPECT_EQ(QueryFile(path, "PRAGMA journal_mode"), "wal");
}

// What belongs together reaches the file together: no flush inside a transaction writes half of it.
TEST_F(KeyValueStoreTest, ATransactionFlushesItsWritesTogetherAtItsEnd) {
  {
    KeyValueStore::Transaction claim(*store);
    store->SetString("DAILY_REWARD_TIME", "-1");
    store->Flush();
    {
      KeyValueStore::Transaction inner(*store);
      store->SetInt("GEMS", 115);
    }
    store->FlushIfDue(0.0);
    store->FlushIfDue(100.0);
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM kv"), "0");
  }
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM kv"), "2");
}

TEST_F(KeyValueStoreTest, AnIntKeyHoldingATextIsResetWithALogLine) {
  store->SetString("GEMS", "lots");
  store->SetInt("HIGHSCORE", 5);
  LogCapture capture;
  EXPECT_EQ(store->GetIntOrReset("GEMS", 100), 100);
  EXPECT_EQ(store->GetIntOrReset("HIGHSCORE", 0), 5);
  EXPECT_EQ(store->GetIntOrReset("ABSENT", 3), 3);
  EXPECT_FALSE(store->HasKey("ABSENT"));
  EXPECT_EQ(store->GetInt("GEMS"), 100);
  ASSERT_EQ(capture.ErrorCount(), 1);
  EXPECT_EQ(capture.Lines()[0].text, "store: \"GEMS\" holds the text \"lots\", not an integer: reset to 100");
}

TEST_F(KeyValueStoreTest, IntAndStringReplaceEachOtherAndKeepTheirKindOnDisk) {
  store->SetInt("A", 5);
  store->SetString("A", "five");
  // The fallback -1 shows that the string is not converted and that the old 5 is gone.
  EXPECT_EQ(store->GetInt("A", -1), -1);
  EXPECT_EQ(store->GetString("A"), "five");
  store->SetString("B", "six");
  store->SetInt("B", 6);
  EXPECT_EQ(store->GetString("B", "none"), "none");
  EXPECT_EQ(store->GetInt("B"), 6);

  Reopen();
  EXPECT_EQ(store->GetInt("A", -1), -1);
  EXPECT_EQ(store->GetString("A"), "five");
  EXPECT_EQ(store->GetInt("B"), 6);
  EXPECT_EQ(store->GetString("B", "none"), "none");
}

TEST_F(KeyValueStoreTest, DeletionsAreFlushedBeforeLaterWrites) {
  store->SetInt("GEMS", 10);
  store->SetInt("KEPT", 1);
  store->SetInt("GONE", 2);
  store->Flush();

  store->DeleteKey("GEMS");
  EXPECT_FALSE(store->HasKey("GEMS"));
  EXPECT_EQ(store->GetInt("GEMS", -1), -1);
  store->SetString("GEMS", "reborn");  // deleted then set again in the same flush: ends up set
  store->DeleteKey("GONE");
  store->DeleteKey("NEVER");  // absent: nothing to do
  Reopen();
  EXPECT_EQ(store->GetString("GEMS"), "reborn");
  EXPECT_TRUE(store->HasKey("KEPT"));
  EXPECT_FALSE(store->HasKey("GONE"));

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("KEPT"));
  store->SetInt("AFTER", 3);  // set after DeleteAll in the same flush survives it
  Reopen();
  EXPECT_FALSE(store->HasKey("GEMS"));
  EXPECT_FALSE(store->HasKey("KEPT"));
  EXPECT_EQ(store->GetInt("AFTER"), 3);
  EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM kv"), "1");
}

TEST_F(KeyValueStoreTest, UnchangedWritesAndCleanFlushesTouchNothing) {
  store->SetInt("GEMS", 3);
  store->SetString("NAME", "ball");
  store->Flush();
  // A commit appends to the WAL file, so its size tells whether a flush wrote anything. Both
  // values must be stored before this baseline is taken.
  const auto walSize = std::filesystem::file_size(path + "-wal");

  store->SetInt("GEMS", 3);
  store->SetString("NAME", "ball");
  store->DeleteKey("ABSENT");
  EXPECT_FALSE(store->IsDirty());
  store->Flush();
  EXPECT_EQ(std::filesystem::file_size(path + "-wal"), walSize);

  store->SetInt("GEMS", 4);
  store->Flush();
  EXPECT_GT(std::filesystem::file_size(path + "-wal"), walSize);
}

TEST_F(KeyValueStoreTest, ZeroIntOnNewKeyIsStillAWrite) {
  // Zero is also what GetInt gives for an absent key. Skipping unchanged writes by value alone
  // would drop this one, and the read with fallback 9 would then return 9.
  store->SetInt("ZERO", 0);
  store->SetString("EMPTY", "");
  EXPECT_TRUE(store->IsDirty());
  Reopen();
  EXPECT_TRUE(store->HasKey("ZERO"));
  EXPECT_EQ(store->GetInt("ZERO", 9), 0);
  EXPECT_TRUE(store->HasKey("EMPTY"));
}

TEST_F(KeyValueStoreTest, TextRoundTripsByteForByte) {
  const std::string longText(100000, 'x');
  // Explicit lengths keep the embedded NUL bytes: three letters, the NUL and three letters make 7.
  const struct {
    std::string key;
    std::string value;
  } cases[] = {
      {"PLAYER_NAME", "小球滚滚"},
      {"最高分", "一二三"},
      {"EMOJI", "\xF0\x9F\x8E\xAE ok"},
      {std::string("NUL\0KEY", 7), std::string("a\0b", 3)},
      {"QUOTE'); DROP TABLE kv; --", "'\""},
      {"LONG", longText},
      {"", "empty key"},
  };
  for (const auto& c : cases) store->SetString(c.key, c.value);
  Reopen();
  for (const auto& c : cases) EXPECT_EQ(store->GetString(c.key), c.value) << c.key;
  // This key would exist if the longer one had been cut at its NUL byte.
  EXPECT_FALSE(store->HasKey("NUL"));
}

TEST_F(KeyValueStoreTest, IntLimitsRoundTrip) {
  store->SetInt("MIN", INT_MIN);
  store->SetInt("MAX", INT_MAX);
  Reopen();
  EXPECT_EQ(store->GetInt("MIN"), INT_MIN);
  EXPECT_EQ(store->GetInt("MAX"), INT_MAX);
}

TEST_F(KeyValueStoreTest, FlushIfDueWaitsForTheIntervalAfterChanges) {
  // With nothing pending this must not start the wait, which counts from 10.0 below.
  store->FlushIfDue(0.0);
  store->SetInt("GEMS", 1);
  store->FlushIfDue(10.0);  // first frame that sees the change starts the wait
  store->FlushIfDue(10.0 + KeyValueStore::FLUSH_INTERVAL * 0.9);
  EXPECT_TRUE(store->IsDirty());
  store->FlushIfDue(10.0 + KeyValueStore::FLUSH_INTERVAL);
  EXPECT_FALSE(store->IsDirty());
  EXPECT_EQ(QueryFile(path, "SELECT int_value FROM kv WHERE key = 'GEMS'"), "1");

  store->SetInt("GEMS", 2);  // the wait starts again from the next change, not from the last flush
  store->FlushIfDue(20.0);
  // Only 1.0 after the wait began at 20.0, so this needs an interval longer than that.
  store->FlushIfDue(21.0);
  EXPECT_TRUE(store->IsDirty());
}

TEST_F(KeyValueStoreTest, FailedFlushIsLoggedOnceAndRetried) {
  store->SetInt("GEMS", 5);
  store->Flush();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, so the store's flushes fail until the ROLLBACK
  // below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture capture;
  store->SetInt("GEMS", 6);
  // The retry has to keep this wipe as well as the later write, or the 5 flushed earlier would
  // still be there after reopening.
  store->DeleteAll();
  store->SetInt("HIGHSCORE", 9);
  store->Flush();
  store->Flush();
  EXPECT_TRUE(store->IsDirty());
  EXPECT_EQ(store->State(), StoreState::Retrying);
  EXPECT_EQ(capture.ErrorCount(), 1);
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 9);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store->Flush();
  EXPECT_FALSE(store->IsDirty());
  EXPECT_TRUE(store->IsWritable());
  EXPECT_EQ(capture.ErrorCount(), 1);
  Reopen();
  EXPECT_FALSE(store->HasKey("GEMS"));
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 9);
}

TEST(KeyValueStoreMemoryTest, EmptyPathGivesASilentMemoryStore) {
  LogCapture capture;
  auto store = KeyValueStore::Open("");
  EXPECT_EQ(store->State(), StoreState::MemoryOnly);
  store->SetInt("GEMS", 2);
  EXPECT_EQ(store->GetInt("GEMS"), 2);
  EXPECT_FALSE(store->IsDirty());
  store->Flush();
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace engine
