// The data folder keeps the last replays, oldest going first past their count or their bytes,
// and never the one just kept.
#include "game/replay/replay_shelf.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/store_test_folder.h"

namespace quintara {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Kept(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

constexpr std::int64_t START = 1'798'113'600'000'000;  // 2026-12-24 12:00:00 UTC
constexpr std::int64_t MINUTE = 60'000'000;

TEST(ReplayShelf, KeepsTheLastTenOldestFirstByTheirDates) {
  engine::store_test::StoreTestFolder data;
  ReplayShelf shelf(data.Path(""));
  const std::vector<std::uint8_t> replay(100, 1);
  for (int i = 0; i < 12; ++i) {
    const std::string path = shelf.Keep(replay, START + i * MINUTE, 5);
    EXPECT_EQ(fs::path(path).filename(), fmt::format("20261224-12{:02}00000-seed5.replay", i));
  }
  std::vector<std::string> kept = Kept(shelf.Folder());
  ASSERT_EQ(kept.size(), ReplayShelf::KEPT);
  EXPECT_EQ(kept.front(), "20261224-120200000-seed5.replay");
  // One dated before all the others (the clock was set back) is still the one just kept.
  shelf.Keep(replay, START - MINUTE, 5);
  kept = Kept(shelf.Folder());
  ASSERT_EQ(kept.size(), ReplayShelf::KEPT);
  EXPECT_EQ(kept[0], "20261224-115900000-seed5.replay");
  EXPECT_EQ(kept[1], "20261224-120300000-seed5.replay");
}

TEST(ReplayShelf, KeepsNoMoreBytesThanItsBoundButAlwaysTheNewest) {
  engine::store_test::StoreTestFolder data;
  ReplayShelf shelf(data.Path(""));
  fs::create_directories(shelf.Folder());
  { std::ofstream(shelf.Folder() / "notes.txt") << "not a replay"; }
  const std::vector<std::uint8_t> big(ReplayShelf::MAX_BYTES / 2 - 1, 7);
  for (int i = 0; i < 3; ++i) shelf.Keep(big, START + i * MINUTE, 1);
  EXPECT_EQ(Kept(shelf.Folder()), (std::vector<std::string>{"20261224-120100000-seed1.replay",
                                                            "20261224-120200000-seed1.replay", "notes.txt"}));
  const std::vector<std::uint8_t> huge(ReplayShelf::MAX_BYTES + 1, 7);
  shelf.Keep(huge, START + 3 * MINUTE, 1);
  EXPECT_EQ(Kept(shelf.Folder()), (std::vector<std::string>{"20261224-120300000-seed1.replay", "notes.txt"}));
  // A second run of one seed that started in the same millisecond sorts after the first, which,
  // too big now it is not the newest, makes room for it.
  const std::vector<std::uint8_t> small(10, 7);
  shelf.Keep(small, START + 3 * MINUTE, 1);
  EXPECT_EQ(Kept(shelf.Folder()), (std::vector<std::string>{"20261224-120300000-seed1_2.replay", "notes.txt"}));
}

}  // namespace
}  // namespace quintara
