// Writer lock: one holder per lock file, waited for a moment, free again once let go.
#include "engine/store/writer_lock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/store_test_folder.h"

namespace engine {
namespace {

// Plays two lock objects against each other on one path: the second waits out its timeout while
// the first holds the file, then gets it after Release. A separate case makes opening the file
// itself fail, which has its own result and fills in the error text.
TEST(WriterLockTest, OneHolderAtATimeAndFreeOnceLetGo) {
  store_test::StoreTestFolder folder;
  const std::string path = folder.Path("store.db-lock");
  std::string error;
  WriterLock first, second;
  EXPECT_EQ(first.Acquire(path, 0.0, error), WriterLock::Result::Held);
  EXPECT_EQ(first.Acquire(path, 0.0, error), WriterLock::Result::Held);  // holding already

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(second.Acquire(path, 0.1, error), WriterLock::Result::HeldByAnother);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));  // waited first

  first.Release();
  EXPECT_EQ(second.Acquire(path, 0.0, error), WriterLock::Result::Held);
  EXPECT_TRUE(error.empty());
}

TEST(WriterLockTest, LockFileThatCannotBeOpenedSaysWhy) {
  store_test::StoreTestFolder folder;
  // Nothing creates the folder "missing", so the open fails with the system's own reason, which
  // ends the expected message.
  const std::string path = folder.Path("missing/store.db-lock");
  std::string error;
  WriterLock lock;
  EXPECT_EQ(lock.Acquire(path, 0.0, error), WriterLock::Result::Unavailable);
  EXPECT_EQ(error, "cannot open the lock file " + path + ": No such file or directory");
}

}  // namespace
}  // namespace engine
