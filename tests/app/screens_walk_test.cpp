// The walk through the screens as a whole process: a picture of every screen at the size asked
// for, each a different screen, the player's save left alone, and a folder it cannot write refused
// before anything starts.
#include "app/screens_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/app/game_process.h"
#include "tests/support/chinese_text.h"
#include "tests/support/emulation.h"

namespace quintara::app {
namespace {

namespace fs = std::filesystem;
using engine::store_test::ReadBytes;
using test::GameProcess;
using namespace std::chrono_literals;

// The walk plays half a minute of game time; a sanitizer build renders it slowly.
constexpr auto WALK_TIMEOUT = 600s;

class ScreensWalkTest : public test::GameFolderTest {};

// Width and height from a PNG's header; zero when the bytes are no PNG.
struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};
PngSize SizeOfPng(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {};
  }
  const auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST_F(ScreensWalkTest, WritesADifferentPictureOfEveryScreenAtTheSizeAskedForAndLeavesThePlayersSaveAlone) {
  QUINTARA_SKIP_UNDER_EMULATION("the walk draws some 1,800 frames; " << testing_support::EMULATED_DRAWING_RATE);
  GameProcess game = Start({"--screens", "shots", "--size", "360x640", "--seed", "3"});
  ASSERT_EQ(game.Wait(WALK_TIMEOUT), 0) << game.Err();
  std::set<std::string> pictures;
  for (const char* name : ScreensWalk::PICTURES) {
    const std::string bytes = ReadBytes(folder_.Path("run/shots/") + name);
    const PngSize size = SizeOfPng(bytes);
    EXPECT_EQ(size.width, 360u) << name;
    EXPECT_EQ(size.height, 640u) << name;
    pictures.insert(bytes);
  }
  EXPECT_EQ(pictures.size(), ScreensWalk::PICTURES.size());  // no screen twice
  const std::string log = game.Err();
  EXPECT_EQ(log.find("[error] ui:"), std::string::npos) << log;  // every picture drawn, none missing
  EXPECT_NE(log.find("screens: the walk plays on a fresh data folder"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(folder_.Path("xdg/Quintara/Quintara/quintara.db")));
  EXPECT_TRUE(fs::is_empty(folder_.Path("tmp")));  // its data folder went with it
}

// texts.json names what each picture shows: the English walk has no Chinese on any picture, the
// Chinese one shows the game's own Chinese texts where they belong.
TEST_F(ScreensWalkTest, WalksInEitherLanguageAndSaysWhatEachPictureShows) {
  QUINTARA_SKIP_UNDER_EMULATION("the walk draws some 1,800 frames; " << testing_support::EMULATED_DRAWING_RATE);
  std::map<std::string, nlohmann::json> walks;
  for (const char* language : {"en", "zh"}) {
    GameProcess game = Start({"--screens", language, "--language", language, "--seed", "3"});
    ASSERT_EQ(game.Wait(WALK_TIMEOUT), 0) << game.Err();
    walks[language] = nlohmann::json::parse(ReadBytes(folder_.Path(std::string("run/") + language + "/texts.json")));
  }
  const auto shows = [](const nlohmann::json& texts, const char* picture, const std::string& text) {
    const nlohmann::json& drawn = texts.at(picture);
    return std::find(drawn.begin(), drawn.end(), text) != drawn.end();
  };
  for (const auto& [language, texts] : walks) {
    for (const char* picture : ScreensWalk::PICTURES) EXPECT_TRUE(texts.contains(picture)) << language << picture;
  }
  for (const auto& [picture, drawn] : walks["en"].items()) {
    for (const std::string text : drawn) EXPECT_FALSE(quintara::testing::HasChinese(text)) << picture << ": " << text;
  }
  const nlohmann::json& zh = walks["zh"];
  EXPECT_TRUE(shows(zh, "start.png", "领取奖励!"));
  EXPECT_TRUE(shows(zh, "tip.png", "暂无广告"));
  EXPECT_TRUE(shows(zh, "settings.png", "设置"));
  EXPECT_TRUE(shows(walks["en"], "settings.png", "SETTINGS"));
}

TEST_F(ScreensWalkTest, AFolderItCannotWriteIsRefusedBeforeTheWalkStarts) {
  engine::store_test::WriteBytes(folder_.Path("run/taken"), "a file, not a folder");
  GameProcess game = Start({"--screens", "taken"});
  EXPECT_EQ(game.Wait(WALK_TIMEOUT), 2);
  EXPECT_EQ(game.Err().rfind("quintara: --screens: cannot make the folder 'taken': ", 0), 0u) << game.Err();
}

}  // namespace
}  // namespace quintara::app
