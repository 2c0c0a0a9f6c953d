// Replays as whole processes: recorded bot runs of every mode play back to the summary and the
// store values they ended with, an offscreen run's replay too (headless, or drawn again), and a
// run on the clock's with its steps; the data folder keeps what it recorded, and a file that
// cannot be played is refused before anything is written, with a code below the signals'.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "app/command_line.h"
#include "engine/store/store_file.h"
#include "game/replay/replay_format.h"
#include "tests/app/game_process.h"
#include "tests/support/emulation.h"

namespace quintara::app {
namespace {

namespace fs = std::filesystem;
using engine::store_test::ReadBytes;
using engine::store_test::WriteBytes;
using test::GameProcess;
using namespace std::chrono_literals;

constexpr auto TIMEOUT = 180s;  // a sanitizer build on a busy machine

class ReplayProcessTest : public test::GameFolderTest {
 protected:
  // Plays to the end; its exit code.
  // With no display, as on a fresh machine (`display` names one).
  int Play(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr,
           const std::string& display = "") {
    GameProcess game = Start(args, {{"DISPLAY", display}});
    const int code = game.Wait(TIMEOUT);
    if (out != nullptr) *out = game.Out();
    if (err != nullptr) *err = game.Err();
    return code;
  }

  // The summary without what the machine decides (wall time, memory).
  static nlohmann::json Played(const std::string& out) {
    nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
    EXPECT_TRUE(summary.is_object()) << out;
    if (!summary.is_object()) return {};
    for (const char* key : {"wallSeconds", "rssAfterFirstMinuteKb", "rssEndKb"}) summary.erase(key);
    return summary;
  }
  static std::vector<std::pair<std::string, engine::StoredValue>> StoreValues(const std::string& dataDir) {
    engine::StoreFileContents contents = engine::ReadStoreFile(dataDir + "/quintara.db", 1.0);
    EXPECT_EQ(contents.verdict, engine::StoreFileContents::Verdict::Ours) << dataDir;
    std::ranges::sort(contents.values);
    return contents.values;
  }
};

// Seeds and modes whose runs fall, continue by gems and by video, claim gifts and buy a character.
TEST_F(ReplayProcessTest, RecordedBotRunsOfEveryModeReplayToTheSameSummaryAndStore) {
  const std::vector<std::string> runs[] = {
      {"--mode", "0", "--seed", "5", "--seconds", "900", "--until-score", "30"},
      {"--mode", "1", "--seed", "4", "--seconds", "600"},
      {"--mode", "2", "--seed", "7", "--seconds", "900", "--until-score", "40", "--bot-continue", "video"},
      {"--mode", "2", "--seed", "11", "--seconds", "300", "--video", "fail", "--until-score", "20"},
  };
  nlohmann::json seen = nlohmann::json::object();
  for (size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE(testing::PrintToString(runs[i]));
    const std::string recorded = Path("recorded" + std::to_string(i));
    const std::string replayed = Path("replayed" + std::to_string(i));
    const std::string file = Path("run" + std::to_string(i) + ".replay");
    std::vector<std::string> args = {"--headless", "--autoplay", "--quiet", "--data-dir", recorded, "--record", file};
    args.insert(args.end(), runs[i].begin(), runs[i].end());
    std::string out, err;
    ASSERT_EQ(Play(args, &out), 0);
    const nlohmann::json summary = Played(out);
    ASSERT_EQ(Play({"--replay", file, "--quiet", "--data-dir", replayed}, &out, &err), 0) << err;
    EXPECT_EQ(Played(out), summary);
    EXPECT_EQ(StoreValues(replayed), StoreValues(recorded));
    for (const char* count : {"falls", "continuesByGems", "continuesByVideo", "giftsClaimed", "runs"})
      seen[count] = seen.value(count, 0) + summary[count].get<int>();
    seen["bought"] = seen.value("bought", 0) + summary["charactersOwned"].get<int>() - 1;
    // The data folder kept the same replay; the replay's own folder keeps none.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(recorded + "/replays")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0].string()), ReadBytes(file));
    EXPECT_FALSE(fs::exists(replayed + "/replays"));
  }
  for (const auto& [count, total] : seen.items()) EXPECT_GT(total.get<int>(), 0) << count;
}

// A run drawn offscreen starts on the splash and shows the SDK's screens (a watched video holds
// the game's time); its replay plays that headless, and draws the same picture again.
TEST_F(ReplayProcessTest, AnOffscreenRunReplaysHeadlessAndDrawsTheSamePicture) {
  QUINTARA_SKIP_UNDER_EMULATION("the run and its replays draw some 1,800 offscreen frames each; "
                                << testing_support::EMULATED_DRAWING_RATE);
  const std::string file = Path("drawn.replay");
  std::string out, err;
  ASSERT_EQ(Play({"--offscreen", "--autoplay", "--screenshot", "live.png", "--at", "30", "--until-score", "5",
                  "--data-dir", Path("data"), "--record", file},
                 &out, &err),
            0)
      << err;
  ASSERT_EQ(Play({"--replay", file, "--quiet"}, &out, &err), 0) << err;
  const nlohmann::json summary = Played(out);
  EXPECT_GT(summary["continuesByVideo"].get<int>(), 0) << out;
  EXPECT_EQ(summary["scene"], "Main") << "from the splash";
  ASSERT_EQ(Play({"--replay", file, "--screenshot", "again.png", "--at", "30"}, nullptr, &err), 0) << err;
  EXPECT_EQ(ReadBytes(Path("run/again.png")), ReadBytes(Path("run/live.png")));
  EXPECT_EQ(Play({"--replay", file, "--screenshot", "late.png", "--at", "31"}, nullptr, &err), 1);
  EXPECT_NE(err.find("--screenshot: the replay ended at 30."), std::string::npos) << err;
}

// A run meant for a window whose display cannot be reached plays offscreen on the clock, as a
// window does: its steps are the clock's (a watched video's among them, the game's time standing
// still, when the machine is quick enough to reach one). Its replay plays those steps again.
TEST_F(ReplayProcessTest, ARunOnTheClockReplaysWithItsSteps) {
  const std::string file = Path("clock.replay");
  std::string err;
  ASSERT_EQ(Play({"--autoplay", "--scene", "Main", "--seconds", "9", "--until-score", "0", "--bot-continue", "video",
                  "--data-dir", Path("data"), "--record", file},
                 nullptr, &err, ":77"),
            0)
      << err;
  ASSERT_NE(err.find("DISPLAY=:77 cannot be reached"), std::string::npos) << err;
  const size_t played = err.find("] played ");
  ASSERT_NE(played, std::string::npos) << err;
  const long frames = std::stol(err.substr(played + 9));
  std::string out;
  ASSERT_EQ(Play({"--replay", file, "--quiet"}, &out, &err), 0) << err;
  EXPECT_EQ(Played(out)["frames"], frames);
}

TEST_F(ReplayProcessTest, AReplayThatCannotBePlayedIsRefusedBeforeAnythingIsWritten) {
  const std::string good = Path("good.replay");
  ASSERT_EQ(Play({"--headless", "--autoplay", "--quiet", "--seconds", "20", "--record", good}), 0);
  const std::string bytes = ReadBytes(good);
  std::string noise(bytes.size(), ' ');
  std::mt19937 random(3);
  for (char& c : noise) c = static_cast<char>(random());
  std::string newer = bytes;
  newer[REPLAY_MAGIC.size()] = 9;
  WriteBytes(Path("cut.replay"), bytes.substr(0, bytes.size() / 2));
  WriteBytes(Path("newer.replay"), newer);
  WriteBytes(Path("noise.replay"), noise);
  WriteBytes(Path("huge.replay"), std::string(REPLAY_MAGIC));
  fs::resize_file(Path("huge.replay"), MAX_REPLAY_BYTES + 1);
  const std::pair<const char*, const char*> cases[] = {
      {"cut.replay", "damaged or cut short"}, {"newer.replay", "format version 9; this game reads version 1"},
      {"noise.replay", "it is not a replay"}, {"huge.replay", "more than the"},
      {"missing.replay", "cannot read"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    std::string err;
    EXPECT_EQ(Play({"--replay", Path(name)}, nullptr, &err), EXIT_BAD_REPLAY);
    EXPECT_NE(err.find("quintara: --replay: cannot play " + Path(name) + ": "), std::string::npos) << err;
    EXPECT_NE(err.find(reason), std::string::npos) << err;
  }
  EXPECT_FALSE(fs::exists(Path("xdg"))) << "the player's data folder was touched";
  EXPECT_TRUE(fs::is_empty(Path("tmp"))) << "a data folder was made";
  std::string err;
  fs::create_directories(Path("used"));
  WriteBytes(Path("used/quintara.db"), "");
  EXPECT_EQ(Play({"--replay", good, "--data-dir", Path("used")}, nullptr, &err), 2);
  EXPECT_NE(err.find("--replay plays on a fresh data folder"), std::string::npos) << err;
}

TEST_F(ReplayProcessTest, AReplayThatPartsFromItsRecordingSaysTheFrameAndWhatDiffered) {
  const std::string file = Path("seeded.replay");
  ASSERT_EQ(Play({"--headless", "--autoplay", "--quiet", "--seconds", "20", "--seed", "1234", "--record", file}), 0);
  // Another seed of as many digits, and a CRC that agrees with it: a file of another run's start.
  std::string bytes = ReadBytes(file);
  const size_t seed = bytes.find("\"seed\":1234");
  ASSERT_NE(seed, std::string::npos);
  bytes.replace(seed, 11, "\"seed\":4321");
  const std::uint32_t crc = ReplayCrc(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  WriteBytes(file, bytes);
  std::string out, err;
  EXPECT_EQ(Play({"--replay", file, "--quiet"}, &out, &err), 1);
  EXPECT_NE(err.find("parted from its recording at frame 60: the game's state differs from the recorded run's in: "),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("path"), std::string::npos) << err;
  EXPECT_EQ(Played(out)["frames"], 60) << "it stops there";
}

}  // namespace
}  // namespace quintara::app
