// Key-value store files that cannot be used as they are at open: bad and foreign files moved aside,
// stores of earlier builds adopted, read-only and locked files read, a full disk, and a second
// copy of the game on one folder.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_file.h"
#include "tests/engine/store/full_disk_vfs.h"
#include "tests/support/child_process.h"
#include "tests/support/store_test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ChildProcess;
using store_test::QueryFile;
using store_test::ReadBytes;
using store_test::WriteBytes;

// Kept as text because QueryFile hands back its results as text.
const std::string OUR_ID = std::to_string(STORE_APPLICATION_ID);

// Bytes of a database made at `path` by `sql`.
std::string MakeDatabase(const std::string& path, const std::string& sql) {
  // The database is closed before its bytes are read, so they are the finished file. The file also
  // stays at `path`: some tests use only the returned bytes, others open the file in place.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(path);
}

// A store as earlier builds left it: our table, no application id, rows K1…K<rows> of 100-byte text.
std::string EarlierStore(const std::string& path, int rows) {
  // The recursion adds a row while i < rows, so it ends at exactly `rows`: for 3 it yields 1, 2
  // and 3. With 500 rows the texts alone take 50,000 bytes, which spreads the table over many
  // pages, as the damage cases need.
  return MakeDatabase(path, fmt::format("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, "
                                        "text_value TEXT);"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {})"
                                        "INSERT INTO kv SELECT 'K' || i, NULL, printf('%.100c', 'v') FROM n;",
                                        rows));
}

// Asks the open store, not the file, so it shows what the game would see. With 0 rows it returns
// 0.
int KeptRows(const KeyValueStore& store, int rows) {
  int kept = 0;
  for (int i = 1; i <= rows; ++i) kept += store.HasKey(fmt::format("K{}", i)) ? 1 : 0;
  return kept;
}

// The files moved aside from `path` (journals left out).
std::vector<std::string> AsideFiles(const std::string& path) {
  std::vector<std::string> found;
  // The name must begin with the store's own file name plus this suffix, so the fresh store and
  // its journals are not counted.
  const std::string prefix = fs::path(path).filename().string() + ".aside-";
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
      found.push_back(entry.path().string());
  }
  return found;
}

// Reads the file through QueryFile and not through the store under test, so a value found here has
// reached the file and is not just in the store's memory.
std::string StoredInt(const std::string& path, const char* key) {
  return QueryFile(path, fmt::format("SELECT int_value FROM kv WHERE key = '{}'", key).c_str());
}

// ---- files that are not a readable store of ours: moved aside unchanged, a fresh store instead ----

TEST(KeyValueStoreFaultTest, BadOrForeignFileIsMovedAsideAndTheNextLaunchKeepsProgress) {
  // The sample databases are built in a folder of their own. Each case then gets a new folder, so
  // aside files of one case cannot be counted in another.
  store_test::StoreTestFolder scratch;
  // A fixed seed makes the noise the same in every run.
  std::mt19937 random(8);
  std::string noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  const std::string full = EarlierStore(scratch.Path("full.db"), 500);
  std::string garbled = full;
  // Starts 8 bytes into the third block of 4096 bytes and ends with the fourth: offsets 8200 up to
  // 16383, every seventh byte. The first two blocks stay whole, so the schema can still be read
  // and some rows can be rescued.
  for (size_t i = 2 * 4096 + 8; i < 4 * 4096; i += 7) garbled[i] = '\x5A';  // table pages scribbled over
  // The header names a free-list page that does not exist: the rows still read, only the check sees it.
  std::string badFreeList = EarlierStore(scratch.Path("one.db"), 1);
  // SQLite's header keeps the first free-list page at bytes 32 to 35 and the number of free pages
  // at 36 to 39, both big-endian. Setting the low bytes claims three free pages starting at page
  // 5, which a one-row store does not have.
  badFreeList[35] = 5;
  badFreeList[39] = 3;
  // The same columns as our own table, so the foreign id or the extra table is the only thing that
  // marks the file as not ours.
  const char* ourTable = "CREATE TABLE kv(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);";
  const struct {
    const char* name;
    std::string bytes;
    int rows;              // K1…K<rows> the file held
    // For the damaged files the range 1 to 499 asks that something was rescued and something lost,
    // without fixing how many rows a damaged page held. Foreign files must give 0 even where they
    // hold a K1 in a matching table.
    int minKept, maxKept;  // how many of them the fresh store keeps
  } cases[] = {
      {"random bytes", noise, 0, 0, 0},
      {"short text", "hello", 0, 0, 0},
      {"truncated", full.substr(0, full.size() / 2), 500, 1, 499},
      {"garbled pages", garbled, 500, 1, 499},
      {"damaged free list", badFreeList, 1, 1, 1},
      {"foreign application id",
       MakeDatabase(scratch.Path("id.db"),
                    fmt::format("PRAGMA application_id=1234; {} INSERT INTO kv VALUES('K1', 9, NULL);", ourTable)),
       1, 0, 0},
      {"foreign tables",
       MakeDatabase(scratch.Path("tables.db"),
                    fmt::format("{} CREATE TABLE scores(name TEXT); INSERT INTO kv VALUES('K1', 9, NULL);", ourTable)),
       1, 0, 0},
      {"foreign kv columns",
       MakeDatabase(scratch.Path("columns.db"),
                    "CREATE TABLE kv(key TEXT, amount REAL); INSERT INTO kv VALUES('K1', 1.5);"),
       1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store_test::StoreTestFolder folder;
    const std::string path = folder.Path("store.db");
    WriteBytes(path, c.bytes);
    LogCapture capture;
    int kept = 0;
    {
      auto store = KeyValueStore::Open(path);
      EXPECT_TRUE(store->IsWritable());
      // One line for the whole recovery. This is an ASSERT because the next line indexes the first
      // entry.
      ASSERT_EQ(capture.Lines().size(), 1u);
      const std::string line = capture.Lines()[0].text;
      EXPECT_EQ(capture.ErrorCount(), 1);
      EXPECT_NE(line.find(path + " is "), std::string::npos) << line;
      EXPECT_NE(line.find("moved it aside unchanged to " + path + ".aside-"), std::string::npos) << line;
      // An SQLite message could carry a line break; the log entry must stay on a single line.
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      kept = KeptRows(*store, c.rows);
      EXPECT_GE(kept, c.minKept);
      EXPECT_LE(kept, c.maxKept);
      EXPECT_FALSE(store->IsDirty());  // what was read is in the fresh store already
      // There is no Flush: the store goes out of scope at the end of this block, and the second
      // open must still find 77.
      store->SetInt("HIGHSCORE", 77);
    }
    const std::vector<std::string> aside = AsideFiles(path);
    ASSERT_EQ(aside.size(), 1u);
    // Rescuing rows must not alter the file: what was moved aside equals the input byte for byte.
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes);

    // The second launch must find an ordinary store: no log line, the same rows, and still a
    // single aside file. A fresh store left without our application id or table would go aside
    // again and lose the progress.
    capture.Clear();
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->IsWritable());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(store->GetInt("HIGHSCORE"), 77);
    EXPECT_EQ(KeptRows(*store, c.rows), kept);
    EXPECT_EQ(QueryFile(path, "PRAGMA application_id"), OUR_ID);
    EXPECT_EQ(AsideFiles(path).size(), 1u);
  }
}

// In WAL mode committed rows may exist only in the -wal file. Moving the main file alone would
// lose them and leave a stale journal beside the fresh store.
TEST(KeyValueStoreFaultTest, ForeignFileGoesAsideWithItsWal) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('in the wal');",
               nullptr, nullptr, nullptr);
  // Without this setting the last connection to close would copy the WAL into the main file and
  // delete it, and there would be no pair to test.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  const std::string bytes = ReadBytes(path);
  const std::string wal = ReadBytes(path + "-wal");
  // Guards the setup: with an empty WAL the comparisons below would prove nothing.
  ASSERT_FALSE(wal.empty());

  LogCapture capture;
  // The store is a temporary and is closed at the end of this statement, before the folder is
  // searched.
  EXPECT_TRUE(KeyValueStore::Open(path)->IsWritable());
  EXPECT_EQ(capture.ErrorCount(), 1);
  const std::vector<std::string> aside = AsideFiles(path);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), bytes);
  EXPECT_EQ(ReadBytes(aside[0] + "-wal"), wal);
  EXPECT_EQ(QueryFile(aside[0], "SELECT text FROM notes"), "in the wal");  // the pair still opens as it was
}

TEST(KeyValueStoreFaultTest, StoreOfAnEarlierBuildIsAdoptedAndMarked) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  EarlierStore(path, 3);
  // 0 is what SQLite reports for a file whose application id was not set, so it cannot count as
  // foreign by itself. The table's shape has to decide.
  ASSERT_EQ(QueryFile(path, "PRAGMA application_id"), "0");

  LogCapture capture;
  auto store = KeyValueStore::Open(path);
  EXPECT_TRUE(store->IsWritable());
  // Adopting is no fault: no log line and no aside file, unlike the cases above.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(KeptRows(*store, 3), 3);
  EXPECT_TRUE(AsideFiles(path).empty());
  // Read while the store is still open, so the mark and the WAL mode are set by Open itself and
  // not on closing.
  EXPECT_EQ(QueryFile(path, "PRAGMA application_id"), OUR_ID);
  EXPECT_EQ(QueryFile(path, "PRAGMA journal_mode"), "wal");
}

TEST(KeyValueStoreFaultTest, PathThatIsNoFileIsLeftAlone) {
  store_test::StoreTestFolder folder;
  // Two ways for a path to be unusable: its parent is a plain file, so nothing can be created
  // below it, or the path itself is a folder.
  WriteBytes(folder.Path("plain"), "a file where a folder should be");
  fs::create_directory(folder.Path("folder.db"));
  const struct {
    std::string path;
    StoreState state;
    std::string logged;
  } cases[] = {
      // Nothing is stored there, so saving is tried again: the folder may become one.
      {folder.Path("plain/store.db"), StoreState::Retrying, "store: cannot save " + folder.Path("plain/store.db")},
      {folder.Path("folder.db"), StoreState::NotSaving, "store: cannot read " + folder.Path("folder.db")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture capture;
    {
      auto store = KeyValueStore::Open(c.path);
      EXPECT_EQ(store->State(), c.state);
      ASSERT_EQ(capture.ErrorCount(), 1);
      // A match at position 0 means the line begins with the expected text; what follows it is
      // left open.
      EXPECT_EQ(capture.Lines()[0].text.rfind(c.logged, 0), 0u) << capture.Lines()[0].text;
      // Without a file the store still works in memory for the session.
      store->SetInt("GEMS", 3);
      EXPECT_EQ(store->GetInt("GEMS"), 3);
    }
    // Closing with an unsaved value adds no second error to the one logged at open.
    EXPECT_EQ(capture.ErrorCount(), 1);
  }
  // Neither obstacle may be moved aside or written into, as would happen to a bad store file.
  EXPECT_EQ(ReadBytes(folder.Path("plain")), "a file where a folder should be");
  EXPECT_TRUE(fs::is_empty(folder.Path("folder.db")));
}

// ---- files that are fine but cannot be written just now: read, played on, saved once possible ----

// Drops root's rights in a child so that file modes apply (65534: nobody), after handing the
// folder to that user. False when the rights cannot be dropped.
bool DropRoot() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }
// Needed only when the tests run as root, because the child then becomes user 65534 and must own
// the files to change their modes. It has to be called before the child starts, while this process
// still has the right to chown. Otherwise the child keeps the same user and nothing changes.
void HandToNobody(const std::string& folder) {
  if (geteuid() != 0) return;
  [[maybe_unused]] int ignored = chown(folder.c_str(), 65534, 65534);
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    ignored = chown(entry.path().c_str(), 65534, 65534);
}
// An exit code apart from 0 for passed and 1 for failed checks, so the parent can tell a child
// that could not drop root from one that failed.
constexpr int SKIPPED = 77;

TEST(KeyValueStoreFaultTest, ReadOnlyFileOrFolderIsReadAndSavedOnceWritable) {
  const struct {
    const char* name;
    bool folder;  // the folder is read-only rather than the file
  } cases[] = {{"read-only file", false}, {"read-only folder", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store_test::StoreTestFolder folder;
    const std::string path = folder.Path("save/store.db");
    KeyValueStore::Open(path)->SetInt("HIGHSCORE", 1977);
    HandToNobody(folder.Path(""));
    const std::string target = c.folder ? folder.Path("save") : path;
    // Giving up root cannot be undone within a process, so it happens in a child and leaves the
    // test runner's own rights alone.
    ChildProcess child([&](ChildProcess&) {
      if (!DropRoot()) return SKIPPED;
      // 0444 forbids writing the file. 0555 leaves the file's own mode alone but forbids creating
      // anything beside it, such as the journals SQLite needs.
      chmod(target.c_str(), c.folder ? 0555 : 0444);
      LogCapture capture;
      auto store = KeyValueStore::Open(path);
      EXPECT_EQ(store->GetInt("HIGHSCORE"), 1977);
      EXPECT_EQ(store->State(), StoreState::Retrying);
      store->SetInt("GEMS", 5);
      // This save fails too: the value stays pending, and the error count stays at the one from
      // open, so repeated failures do not fill the log.
      store->Flush();
      EXPECT_TRUE(store->IsDirty());
      EXPECT_EQ(capture.ErrorCount(), 1);

      // The same open store must recover: the next Flush saves the pending value without a new
      // Open, and the log says so.
      chmod(target.c_str(), c.folder ? 0755 : 0644);
      store->Flush();
      EXPECT_TRUE(store->IsWritable());
      EXPECT_FALSE(store->IsDirty());
      EXPECT_TRUE(capture.Contains("store: saving " + path + " works again"));
      // Closes the store before the file is read from outside.
      store.reset();
      EXPECT_EQ(StoredInt(path, "GEMS"), "5");
      EXPECT_EQ(StoredInt(path, "HIGHSCORE"), "1977");
      // A failed EXPECT in the child is recorded only in the child's memory, so it has to travel
      // to the parent as the exit code.
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    const int result = child.Wait();
    if (result == SKIPPED) GTEST_SKIP() << "cannot drop root's rights here";
    EXPECT_EQ(result, 0);
  }
}

// Runs once with a saved file, whose value must still be readable, and once with none, where even
// creating the store fails and reads give the default 0.
TEST(KeyValueStoreFaultTest, FullDiskAtOpenKeepsTheValuesAndSavesOnceThereIsRoom) {
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "existing store" : "new store");
    store_test::StoreTestFolder folder;
    const std::string path = folder.Path("store.db");
    // Saved and closed before the disk is made full, so 1977 is in the file.
    if (existing) KeyValueStore::Open(path)->SetInt("HIGHSCORE", 1977);
    // Declared before the store, so it is destroyed after it, also when an ASSERT leaves the test
    // early.
    store_test::FullDiskVfs disk;
    disk.SetFull(true);
    LogCapture capture;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("HIGHSCORE"), existing ? 1977 : 0);
    store->SetInt("GEMS", 8);
    store->Flush();
    // A second failing save on purpose: the checks below still want a single error line.
    store->Flush();
    EXPECT_EQ(store->State(), StoreState::Retrying);
    EXPECT_TRUE(store->IsDirty());
    ASSERT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Lines()[0].text.find("disk is full"), std::string::npos) << capture.Lines()[0].text;

    disk.SetFull(false);
    // One Flush after room returns must do everything that was put off, including creating the new
    // store and marking it with our id.
    store->Flush();
    EXPECT_TRUE(store->IsWritable());
    store.reset();
    EXPECT_EQ(StoredInt(path, "GEMS"), "8");
    EXPECT_EQ(QueryFile(path, "PRAGMA application_id"), OUR_ID);
  }
}

// ---- other processes: a program holding the file locked, a second copy of the game ----

// A second process holding the file in exclusive locking mode blocks even readers.
int HoldExclusiveLock(ChildProcess& self, const std::string& path, std::chrono::milliseconds hold) {
  // Runs in the child. The update matches no row, so the file's contents stay as they were while
  // the transaction holds the lock.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const int rc =
      sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET int_value = 1 WHERE 0;", nullptr,
                   nullptr, nullptr);
  // Tells the parent only once the lock has been tried, so its Open cannot come too early. A
  // failed lock shows later as exit code 1, which the tests check through Wait.
  self.Tell();
  // A positive time releases the lock by itself. Zero, passed as {}, holds it until the parent
  // calls Tell.
  if (hold.count() > 0) {
    std::this_thread::sleep_for(hold);
  } else {
    self.Hear();
  }
  // Closing rolls back the open transaction and frees the lock.
  sqlite3_close(db);
  return rc == SQLITE_OK ? 0 : 1;
}

TEST(KeyValueStoreFaultTest, FileLockedForAMomentIsWaitedFor) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  KeyValueStore::Open(path)->SetInt("HIGHSCORE", 1977);
  // The lock goes after 200 ms without any sign from the parent, which is busy inside Open at that
  // time. Open has to outwait it and then behave as if nothing had happened: the value read,
  // saving possible, nothing logged.
  ChildProcess holder(
      [&](ChildProcess& self) { return HoldExclusiveLock(self, path, std::chrono::milliseconds(200)); });
  ASSERT_TRUE(holder.Hear());
  LogCapture capture;
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 1977);
  EXPECT_TRUE(store->IsWritable());
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(holder.Wait(), 0);
}

// The session plays on defaults without waiting, tries the file again every interval, and once it
// opens takes what it holds and brings its own changes in, by each key's rule.
TEST(KeyValueStoreFaultTest, FileLockedPastTheWaitIsReadOnceItOpensAndTheSessionsChangesJoinIt) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  {
    // Four keys, one for each way of joining: a rule that takes the larger value, a rule that
    // adds, a key the session leaves alone, and one it deletes without having seen it.
    auto saved = KeyValueStore::Open(path);
    saved->SetInt("HIGHSCORE", 1977);
    saved->SetInt("GEMS", 500);
    saved->SetInt("MutePreference", 1);
    saved->SetString("gift_data", "[]");
  }
  ChildProcess holder([&](ChildProcess& self) { return HoldExclusiveLock(self, path, {}); });
  ASSERT_TRUE(holder.Hear());
  LogCapture capture;
  auto blocked = KeyValueStore::Open(path);
  // Waiting differs from Retrying: here the file has not even been read, so the session cannot
  // know what it would overwrite.
  EXPECT_EQ(blocked->State(), StoreState::Waiting);
  ASSERT_EQ(capture.ErrorCount(), 1);
  EXPECT_NE(capture.Lines()[0].text.find("cannot read " + path + " yet: database is locked"), std::string::npos)
      << capture.Lines()[0].text;
  // The rule receives the file's value first and the session's second: max(1977, 307) keeps 1977.
  blocked->SetMergeRule("HIGHSCORE", [](const StoredValue& stored, const StoredValue& session) {
    return StoredValue(std::max(std::get<int>(stored), std::get<int>(session)));
  });
  // Gives 500 + 130 - 100 = 530. Without taking off the 100, the default the session began with
  // would be counted as earned.
  blocked->SetMergeRule("GEMS", [](const StoredValue& stored, const StoredValue& session) {
    return StoredValue(std::get<int>(stored) + std::get<int>(session) - 100);  // 100: the default played on
  });
  int reloads = 0;
  const Connection reloaded = blocked->Reloaded.Add([&] { ++reloads; });
  // The default and not 1977, since nothing could be read.
  EXPECT_EQ(blocked->GetInt("HIGHSCORE"), 0);
  blocked->SetInt("HIGHSCORE", 307);
  blocked->SetInt("GEMS", 130);  // 30 earned on the default 100
  // This key has no rule and no row in the file, so the session's value is simply added.
  blocked->SetInt("CURRENT_BALL", 2);
  blocked->DeleteKey("gift_data");  // nothing in memory to delete: the file's row comes in
  blocked->Flush();                 // still locked: nothing happens, and nothing waits
  blocked->FlushIfDue(10.0);
  // A full interval has passed, so the file is tried again; it is still locked and the state stays
  // the same.
  blocked->FlushIfDue(10.0 + KeyValueStore::REREAD_INTERVAL);
  EXPECT_EQ(blocked->State(), StoreState::Waiting);
  EXPECT_EQ(reloads, 0);

  holder.Tell();
  EXPECT_EQ(holder.Wait(), 0);
  // The lock is already gone, but the last try was at 10 + 1 interval, so the next is due at 10 +
  // 2. At 1.5 the file must not be touched.
  blocked->FlushIfDue(10.0 + 1.5 * KeyValueStore::REREAD_INTERVAL);  // not due yet
  EXPECT_EQ(blocked->State(), StoreState::Waiting);
  blocked->FlushIfDue(10.0 + 2.0 * KeyValueStore::REREAD_INTERVAL);
  EXPECT_TRUE(blocked->IsWritable());
  EXPECT_FALSE(blocked->IsDirty());
  // The signal comes once, for the read that succeeded and not for the failed tries, so listeners
  // know when to take the values anew.
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(blocked->GetInt("HIGHSCORE"), 1977);
  EXPECT_EQ(blocked->GetInt("GEMS"), 530);
  EXPECT_EQ(blocked->GetInt("MutePreference"), 1) << "untouched by the session: the file's";
  EXPECT_EQ(blocked->GetInt("CURRENT_BALL"), 2);
  EXPECT_EQ(blocked->GetString("gift_data"), "[]");
  // The joined values must be in the file as well as in memory, after the one FlushIfDue call and
  // without a separate Flush.
  EXPECT_EQ(StoredInt(path, "GEMS"), "530");
  EXPECT_EQ(StoredInt(path, "CURRENT_BALL"), "2");
  EXPECT_EQ(StoredInt(path, "HIGHSCORE"), "1977");
  // Still only the error from open: neither the failed tries nor the joining logs another.
  EXPECT_EQ(capture.ErrorCount(), 1);
}

// A session that the lock outlasts saves nothing and says so; the file keeps what it had.
TEST(KeyValueStoreFaultTest, FileLockedAllSessionIsLeftAsItIs) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  KeyValueStore::Open(path)->SetInt("HIGHSCORE", 1977);
  ChildProcess holder([&](ChildProcess& self) { return HoldExclusiveLock(self, path, {}); });
  ASSERT_TRUE(holder.Hear());
  LogCapture capture;
  {
    auto blocked = KeyValueStore::Open(path);
    blocked->SetInt("HIGHSCORE", 307);
  }
  // One error at open and one when the store closes at the end of the block above. The holder is
  // released only after that, so the lock really outlasts the session.
  EXPECT_EQ(capture.ErrorCount(), 2);
  EXPECT_TRUE(capture.Contains("store: " + path + " stayed locked all session: this session's progress is not saved"));
  holder.Tell();
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(StoredInt(path, "HIGHSCORE"), "1977");
}

// A file that reads as ours but refuses every write for a reason of its own is retried no more: it
// goes aside byte for byte and a fresh store takes what could be read.
TEST(KeyValueStoreFaultTest, FileThatReadsButCanNeverBeWrittenIsMovedAside) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  // A view with the right name and columns answers every SELECT like our table, while SQLite
  // refuses to insert into it. The file therefore passes for ours until the first write.
  const std::string bytes =
      MakeDatabase(path, "CREATE VIEW kv(key, int_value, text_value) AS SELECT 'GEMS', 340, NULL;");
  LogCapture capture;
  {
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->IsWritable());
    EXPECT_EQ(store->GetInt("GEMS"), 340);
    store->SetInt("HIGHSCORE", 12);
    store->Flush();
    // The write went to the fresh store, so nothing is left pending.
    EXPECT_FALSE(store->IsDirty());
  }
  ASSERT_EQ(capture.ErrorCount(), 1) << capture.Lines()[0].text;
  // The part in brackets is SQLite's own message, passed on to the log as the reason.
  EXPECT_NE(capture.Lines()[0].text.find(path + " is not writable (cannot modify kv because it is a view)"),
            std::string::npos)
      << capture.Lines()[0].text;
  const std::vector<std::string> aside = AsideFiles(path);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), bytes);
  // The value read through the view is now a real row in the new file, next to the one set in this
  // session.
  EXPECT_EQ(StoredInt(path, "GEMS"), "340");
  EXPECT_EQ(StoredInt(path, "HIGHSCORE"), "12");
}

// Values our store never writes: each is clamped or left out, with a line naming the key.
TEST(KeyValueStoreFaultTest, StoredValuesOfTheWrongKindOrSizeAreClampedOrLeftOutWithALogLine) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  // SQLite's column types convert where they can but do not refuse, so 12.5 stays a real and
  // 'many' a text in an INTEGER column. 9000000000 fits SQLite's 64-bit integers but not the
  // store's int, whose largest value is 2147483647.
  MakeDatabase(path,
               "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
               "INSERT INTO kv VALUES('BIG', 9000000000, NULL), ('SMALL', -9000000000, NULL), ('REAL', 12.5, NULL),"
               "('NOTHING', NULL, NULL), ('WORD', 'many', NULL), ('FINE', 7, NULL);");
  LogCapture capture;
  auto store = KeyValueStore::Open(path);
  const struct {
    const char* key;
    bool present;
    int value;
    const char* line;
  } cases[] = {
      {"BIG", true, INT_MAX, "\"BIG\" holds 9000000000, beyond 32 bits: 2147483647 is used"},
      {"SMALL", true, INT_MIN, "\"SMALL\" holds -9000000000, beyond 32 bits: -2147483648 is used"},
      {"REAL", false, 0, "\"REAL\" holds a real number where an integer belongs: it is left out"},
      {"NOTHING", false, 0, "\"NOTHING\" holds no value: it is left out"},
      {"WORD", false, 0, "\"WORD\" holds a text where an integer belongs: it is left out"},
      {"FINE", true, 7, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A key left out counts as absent, so the caller's own default applies; a clamped one stays
    // present with the nearest int.
    EXPECT_EQ(store->HasKey(c.key), c.present);
    EXPECT_EQ(store->GetInt(c.key, 0), c.value);
    if (c.line != nullptr) {
      EXPECT_TRUE(capture.Contains("store: " + path + ": " + c.line));
    }
  }
  // Five of the six rows log one line each; FINE logs nothing.
  EXPECT_EQ(capture.ErrorCount(), 5);
}

TEST(KeyValueStoreFaultTest, WriteLockHeldAtOpenDelaysSavingOnly) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  EarlierStore(path, 2);  // adopting it needs a write at open
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock but lets others read, so Open can load the rows and only
  // the adoption has to wait.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture capture;
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(KeptRows(*store, 2), 2);
  EXPECT_EQ(store->State(), StoreState::Retrying);
  store->SetInt("GEMS", 4);
  store->Flush();
  // The failed adoption at open and the failed Flush share one error line.
  EXPECT_EQ(capture.ErrorCount(), 1);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Once the lock is free, this one Flush both adopts the store, as the application id shows, and
  // saves the pending value.
  store->Flush();
  EXPECT_TRUE(store->IsWritable());
  EXPECT_EQ(StoredInt(path, "GEMS"), "4");
  EXPECT_EQ(QueryFile(path, "PRAGMA application_id"), OUR_ID);
}

TEST(KeyValueStoreFaultTest, SecondCopyOnOneFolderPlaysOnTheSavedValuesAndSavesNothing) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db");
  // The first copy runs in a child and keeps its store open while the parent plays the second
  // copy. The Tell and Hear pairs fix the order: save, second copy opens and closes, first copy
  // goes on.
  ChildProcess first([&](ChildProcess& self) {
    auto store = KeyValueStore::Open(path);
    store->SetInt("HIGHSCORE", 1977);
    store->SetInt("GEMS", 40);
    store->Flush();
    // Sent after the Flush, so the second copy is sure to find 1977 and 40 in the file.
    self.Tell();
    self.Hear();  // the second copy plays meanwhile
    // Set without a Flush, so it is saved as the store closes on return; it also shows that the
    // second copy did not disturb the first.
    store->SetInt("GEMS", 41);
    return store->IsWritable() ? 0 : 1;
  });
  ASSERT_TRUE(first.Hear());
  {
    LogCapture capture;
    auto second = KeyValueStore::Open(path);
    // NotSaving is final for this session, unlike Retrying: two copies writing in turn would
    // overwrite each other's progress.
    EXPECT_EQ(second->State(), StoreState::NotSaving);
    ASSERT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(capture.Lines()[0].text,
              "store: another copy of the game is saving to " + path + "; this copy plays on without saving");
    EXPECT_EQ(second->GetInt("HIGHSCORE"), 1977);
    EXPECT_EQ(second->GetInt("GEMS"), 40);
    // A lower score and a deletion, either of which would show in the file if it got through.
    second->SetInt("HIGHSCORE", 307);
    second->DeleteKey("GEMS");
    second->Flush();
    // Nothing counts as pending in a copy that will not save.
    EXPECT_FALSE(second->IsDirty());
  }
  first.Tell();
  EXPECT_EQ(first.Wait(), 0);
  auto store = KeyValueStore::Open(path);
  EXPECT_TRUE(store->IsWritable());
  EXPECT_EQ(store->GetInt("HIGHSCORE"), 1977);
  // 41 is the first copy's last change. Neither the 307 nor the deletion of GEMS has reached the
  // file.
  EXPECT_EQ(store->GetInt("GEMS"), 41);
}

}  // namespace
}  // namespace engine
