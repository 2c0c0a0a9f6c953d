// Which store a run plays on: a bot never on the player's own unless told to.
#include "app/run_data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tests/support/store_test_folder.h"

namespace quintara::app {
namespace {

namespace fs = std::filesystem;

class RunDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", folder_.Path("xdg").c_str(), 1);
    setenv("TMPDIR", folder_.Path("").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("TMPDIR");
  }

  engine::store_test::StoreTestFolder folder_;
  const std::string playerStore_ = folder_.Path("xdg/Quintara/Quintara/quintara.db");
};

TEST_F(RunDataFolderTest, APlayerPlaysOnTheirOwnStoreOrOnTheFolderGiven) {
  Options o;
  EXPECT_EQ(RunDataFolder(o).StorePath(), playerStore_);
  o.dataDir = folder_.Path("mine");
  EXPECT_EQ(RunDataFolder(o).StorePath(), folder_.Path("mine/quintara.db"));
  o.autoplay = true;  // a bot told where to play plays there
  const RunDataFolder bot(o);
  EXPECT_EQ(bot.StorePath(), folder_.Path("mine/quintara.db"));
  EXPECT_EQ(bot.BotFolder(), "");
  EXPECT_EQ(bot.PlayerStorePath(), "");  // nothing of the player's to look up
}

TEST_F(RunDataFolderTest, ABotPlaysOnAFreshFolderRemovedAfterwards) {
  Options o;
  o.autoplay = true;
  std::string folder;
  {
    const RunDataFolder first(o);
    const RunDataFolder second(o);
    folder = first.BotFolder();
    EXPECT_NE(folder, second.BotFolder());
    ASSERT_TRUE(folder.starts_with(folder_.Path("quintara-bot-"))) << folder;
    EXPECT_EQ(first.StorePath(), folder + "/quintara.db");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(first.PlayerStorePath(), "");
    engine::store_test::WriteBytes(first.StorePath(), "the bot's progress");
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(folder_.Path("xdg")));  // not even the player's folder was made
  // Every file it writes is checked against the player's store, though.
  for (std::string Options::*file :
       {&Options::logFile, &Options::screenshot, &Options::frameHashes, &Options::record}) {
    Options writing = o;
    writing.*file = "out";
    EXPECT_EQ(RunDataFolder(writing).PlayerStorePath(), playerStore_);
  }
}

TEST_F(RunDataFolderTest, ABotWithNoFolderToMakePlaysUnsaved) {
  setenv("TMPDIR", folder_.Path("missing").c_str(), 1);
  Options o;
  o.autoplay = true;
  engine::LogCapture log;
  const RunDataFolder data(o);
  EXPECT_EQ(data.StorePath(), "");  // the store then runs in memory only
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
}  // namespace quintara::app
