// The log and screenshot paths: never the store or its journals, however spelt, and never a path
// that would fail once the run has started.
#include "app/output_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/store_test_folder.h"

namespace quintara::app {
namespace {

namespace fs = std::filesystem;
using engine::store_test::ReadBytes;
using engine::store_test::StoreTestFolder;
using engine::store_test::WriteBytes;

// Runs CheckOutputPath against real files in a test folder; an empty result means the path may be
// used, anything else is the error text to show. SetUp lays down a store with two journals, all
// holding the same known bytes. Reading files back afterwards shows that a check neither writes
// nor creates anything.
class OutputPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.Path("data"));
    for (const char* suffix : {"", "-wal", "-shm"}) WriteBytes(store_ + suffix, "saved progress");
  }

  // Must stay declared before store_, whose initializer calls folder_.Path; members are built in
  // declaration order.
  StoreTestFolder folder_;
  const std::string store_ = folder_.Path("data/quintara.db");
};

TEST_F(OutputPathTest, RefusesTheStoreAndItsJournalsHoweverSpelt) {
  fs::create_symlink(store_, folder_.Path("link.log"));
  // A hard link has no target to follow, so only the file's identity ties this name to the
  // journal.
  fs::create_hard_link(store_ + "-wal", folder_.Path("hard.log"));
  const fs::path cwd = fs::current_path();
  // The working folder belongs to the whole process. The relative cases need it here, and the loop
  // uses EXPECT so that a failure still reaches the restore below.
  fs::current_path(folder_.Path("data"));
  const std::string cases[] = {
      store_,
      store_ + "-wal",
      store_ + "-shm",
      store_ + "-journal",  // not there yet, but SQLite may make it
      folder_.Path("data/../data/./quintara.db"),
      "quintara.db",  // relative to the folder the run started in
      "./quintara.db-wal",
      folder_.Path("link.log"),
      folder_.Path("hard.log"),
  };
  for (const std::string& path : cases) {
    const std::string error = CheckOutputPath(path, {"", store_});  // an empty store path is none
    // The message quotes the path as given but names the store in full, even when a journal was
    // hit: "./quintara.db-wal" is reported against store_.
    EXPECT_TRUE(error.starts_with("'" + path + "' would overwrite the player's save (" + store_)) << error;
  }
  fs::current_path(cwd);
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(ReadBytes(store_ + suffix), "saved progress");
}

TEST_F(OutputPathTest, SaysWhyAPathCannotBeWritten) {
  WriteBytes(folder_.Path("plain"), "x");
  struct Case {
    std::string path;
    std::string error;
  };
  // An empty error marks an accepted path. The last case shows that sharing the store's folder is
  // fine.
  const Case cases[] = {
      {folder_.Path("data"), "cannot write '" + folder_.Path("data") + "': it is a folder"},
      {folder_.Path("missing/run.log"), "cannot write '" + folder_.Path("missing/run.log") + "': the folder '" +
                                            folder_.Path("missing") + "' does not exist"},
      {folder_.Path("plain/run.log"),
       "cannot write '" + folder_.Path("plain/run.log") + "': '" + folder_.Path("plain") + "' is not a folder"},
      {folder_.Path("run.log"), ""},
      {folder_.Path("plain"), ""},  // an existing file may be replaced...
      {folder_.Path("data/quintara.log"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckOutputPath(c.path, {store_}), c.error) << c.path;
  EXPECT_EQ(ReadBytes(folder_.Path("plain")), "x");  // ...but checking leaves it as it is
  EXPECT_FALSE(fs::exists(folder_.Path("run.log")));
}

TEST_F(OutputPathTest, RefusesAFolderOrFileWithoutWriteAccess) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through any permission";
  fs::create_directories(folder_.Path("locked"));
  WriteBytes(folder_.Path("read-only.log"), "x");
  // 0500 lets the owner list and enter the folder but not create files in it.
  chmod(folder_.Path("locked").c_str(), 0500);
  chmod(folder_.Path("read-only.log").c_str(), 0400);
  EXPECT_EQ(
      CheckOutputPath(folder_.Path("locked/run.log"), {store_}),
      "cannot write '" + folder_.Path("locked/run.log") + "': Permission denied in '" + folder_.Path("locked") + "'");
  // Here the folder is writable and the file itself refuses, so the message names no folder.
  EXPECT_EQ(CheckOutputPath(folder_.Path("read-only.log"), {store_}),
            "cannot write '" + folder_.Path("read-only.log") + "': Permission denied");
  chmod(folder_.Path("locked").c_str(), 0700);
}

}  // namespace
}  // namespace quintara::app
