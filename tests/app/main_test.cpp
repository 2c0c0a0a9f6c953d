// The game as a whole process: stop signals end a run as quitting does, bad paths are refused
// before anything is written, bots keep off the player's save, offscreen runs are quiet, and a
// paused screenshot shows the pause screen over the game's frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/store/key_value_store.h"
#include "game/core/gem_manager.h"
#include "game/core/score_manager.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/settings/player_settings.h"
#include "game/sound/sound_manager.h"
#include "game/texts/texts.h"
#include "tests/app/game_process.h"
#include "tests/support/emulation.h"

namespace quintara::app {
namespace {

namespace fs = std::filesystem;
using engine::store_test::ReadBytes;
using test::GameProcess;
using namespace std::chrono_literals;

// Time enough for a sanitizer build on a busy machine.
constexpr auto START_TIMEOUT = 120s;

class GameProcessTest : public test::GameFolderTest {
 protected:
  // The one JSON line a headless run prints.
  static nlohmann::json Summary(const GameProcess& game) {
    nlohmann::json summary = nlohmann::json::parse(game.Out(), nullptr, false);
    EXPECT_FALSE(summary.is_discarded()) << "stdout: " << game.Out() << "\nstderr: " << game.Err();
    return summary;
  }

  const std::string data_ = folder_.Path("data");
  const std::string store_ = folder_.Path("data/quintara.db");
  const std::string playerStore_ = folder_.Path("xdg/Quintara/Quintara/quintara.db");
};

TEST_F(GameProcessTest, AStopSignalToAHeadlessRunSavesPrintsTheSummaryAndExitsWith128PlusIt) {
  // Each signal comes twice, as timeout(1) sends it: to the process, then to its group.
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove_all(data_);
    GameProcess game = Start({"--headless", "--autoplay", "--quiet", "--seconds", "10000000", "--data-dir", data_});
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    while (!fs::exists(store_) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(300ms);  // some runs played, some of them not yet saved
    game.Signal(signal);
    std::this_thread::sleep_for(5ms);
    game.Signal(signal);
    ASSERT_EQ(game.Wait(START_TIMEOUT), 128 + signal) << game.Err();
    const nlohmann::json summary = Summary(game);
    ASSERT_TRUE(summary.contains("gems") && summary.contains("bestScore"));
    // A store never saved has no gems at all and a run always has some: they agree only if saved.
    const auto store = engine::KeyValueStore::Open(store_);
    EXPECT_EQ(store->GetInt(GemManager::GEMS), summary["gems"].get<int>());
    EXPECT_EQ(store->GetInt(ScoreManager::HIGHSCORE), summary["bestScore"].get<int>());
  }
}

TEST_F(GameProcessTest, AStopSignalToAnOffscreenRunEndsItAsAQuit) {
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    GameProcess game = Start({"--autoplay", "--data-dir", data_});
    ASSERT_TRUE(game.WaitForLog("first frame presented", START_TIMEOUT)) << game.Err();
    EXPECT_NE(game.Err().find("offscreen (no display): nothing is shown and the run has no limit; stop it with "
                              "Ctrl+C or kill " +
                              std::to_string(game.Pid())),
              std::string::npos)
        << game.Err();
    game.Signal(signal);
    ASSERT_EQ(game.Wait(START_TIMEOUT), 128 + signal) << game.Err();
    EXPECT_NE(game.Err().find(std::string("stopped by signal ") + std::to_string(signal)), std::string::npos);
    EXPECT_NE(game.Err().find("] played "), std::string::npos) << game.Err();
  }
}

TEST_F(GameProcessTest, AnOffscreenRunIsQuietAboutSoundAndClaimsNoVsync) {
  GameProcess game = Start({"--offscreen", "--frames", "2", "--data-dir", data_});
  ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
  const std::string log = game.Err();
  EXPECT_EQ(log.find("ALSA"), std::string::npos) << log;
  // Nothing is heard offscreen: no mixer, no clip synthesised for it.
  EXPECT_NE(log.find("[info] audio: nothing can be heard (offscreen); sound is silent\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("vsync on"), std::string::npos) << log;
  EXPECT_EQ(log.rfind("[info] offscreen (--offscreen): nothing is shown; the run stops at its limit\n", 0), 0u) << log;
}

// A display that is named but cannot be reached is said, and the run meant for a window keeps to
// the game's frame rate: SDL's own fallback showed nothing, claimed vsync and spun unpaced.
TEST_F(GameProcessTest, AnUnreachableDisplayIsSaidAndTheRunKeepsToTheFrameRate) {
  for (const auto& [variable, value] : {std::pair{"DISPLAY", ":4321"}, std::pair{"WAYLAND_DISPLAY", "none-4321"}}) {
    SCOPED_TRACE(variable);
    GameProcess game = Start({"--frames", "60", "--data-dir", data_}, {{variable, value}, {"XDG_RUNTIME_DIR", data_}});
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    const std::string log = game.Err();
    EXPECT_EQ(log.rfind(fmt::format("[info] offscreen ({}={} cannot be reached: ", variable, value), 0), 0u) << log;
    EXPECT_NE(log.find("nothing is shown; the run stops at its limit"), std::string::npos) << log;
    EXPECT_EQ(log.find("vsync on"), std::string::npos) << log;
    // At 60 frames a second the 60 frames take a second of game time; unpaced, they took a tenth.
    double gameSeconds = 0;
    const size_t played = log.find("] played 60 frames, ");
    ASSERT_NE(played, std::string::npos) << log;
    ASSERT_EQ(std::sscanf(log.c_str() + played, "] played 60 frames, %lf s", &gameSeconds), 1) << log;
    EXPECT_GE(gameSeconds, 0.9) << log;
  }
}

TEST_F(GameProcessTest, ARelativeScreenshotIsWrittenWhereTheRunStartedAndTheLogNamesItInFull) {
  GameProcess game =
      Start({"--offscreen", "--autoplay", "--screenshot", "shot.png", "--at", "0.1", "--data-dir", data_});
  ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
  EXPECT_TRUE(fs::exists(folder_.Path("run/shot.png")));
  EXPECT_NE(game.Err().find("s written to " + folder_.Path("run/shot.png") + "\n"), std::string::npos) << game.Err();
}

// Mean brightness, 0..1, of the band from five to seven eighths down a picture: the game's own
// frame, below the labels and above the SDK's banner, which is the SDK's and is never dimmed.
double LowBandBrightness(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) return -1.0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return -1.0;
  double sum = 0.0;
  long count = 0;
  for (int y = rgba->h * 5 / 8; y < rgba->h * 7 / 8; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x, ++count) sum += (row[4 * x] + row[4 * x + 1] + row[4 * x + 2]) / (3.0 * 255.0);
  }
  SDL_FreeSurface(rgba);
  return count > 0 ? sum / static_cast<double>(count) : -1.0;
}

TEST_F(GameProcessTest, APausedScreenshotDimsTheVeryFrameOfTheGameUnderThePauseScreenInEveryScene) {
  for (const std::string scene : {"Splash", "Main", "Shop"}) {
    SCOPED_TRACE(scene);
    const auto shoot = [&](const std::string& file, bool paused) {
      std::vector<std::string> args = {"--offscreen", "--seed", "5", "--scene", scene, "--at", "0.5"};
      args.insert(args.end(), {"--screenshot", file, "--data-dir", data_});
      if (paused) args.push_back("--paused");
      GameProcess game = Start(args);
      EXPECT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
      return LowBandBrightness(folder_.Path("run/" + file));
    };
    const double playing = shoot(scene + ".png", false);
    const double paused = shoot(scene + "_paused.png", true);
    ASSERT_GT(playing, 0.0);
    ASSERT_GT(paused, 0.0);
    EXPECT_LT(paused, playing * 0.8) << "paused " << paused << ", playing " << playing;
    EXPECT_GT(paused, playing * 0.2) << "the frame left behind still shows";
  }
}

TEST_F(GameProcessTest, AHeadlessRunWithNoLimitStopsByItselfAndPrintsItsSummary) {
  GameProcess game = Start({"--headless", "--data-dir", data_});
  ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
  EXPECT_EQ(Summary(game)["gameSeconds"], 60.0);
  EXPECT_NE(game.Err().find("headless: no limit given, so the run stops after 60 s of game time"), std::string::npos);
}

TEST_F(GameProcessTest, ABadLogPathIsRefusedBeforeAnythingIsWritten) {
  {
    GameProcess progress = Start({"--headless", "--autoplay", "--seconds", "120", "--data-dir", data_});
    ASSERT_EQ(progress.Wait(START_TIMEOUT), 0) << progress.Err();
  }
  const std::string saved = ReadBytes(store_);
  ASSERT_FALSE(saved.empty());
  struct Case {
    std::string log;
    std::string error;
  };
  const Case cases[] = {
      {store_,
       "quintara: --log: '" + store_ + "' would overwrite the player's save (" + store_ + "): choose another file\n"},
      {"../data/quintara.db-wal", "quintara: --log: '../data/quintara.db-wal' would overwrite the player's save (" +
                                      store_ + "-wal): choose another file\n"},
      {data_, "quintara: --log: cannot write '" + data_ + "': it is a folder\n"},
      {store_ + "/run.log",
       "quintara: --log: cannot write '" + store_ + "/run.log': '" + store_ + "' is not a folder\n"},
      // A pipe nobody reads would hold the start for ever.
      {folder_.Path("run/pipe"),
       "quintara: --log: cannot write '" + folder_.Path("run/pipe") + "': it is not a regular file\n"},
  };
  ASSERT_EQ(mkfifo(folder_.Path("run/pipe").c_str(), 0600), 0);
  for (const Case& c : cases) {
    GameProcess game = Start({"--headless", "--frames", "1", "--data-dir", data_, "--log", c.log});
    EXPECT_EQ(game.Wait(START_TIMEOUT), 2) << c.log;
    EXPECT_EQ(game.Err(), c.error);
    EXPECT_EQ(ReadBytes(store_), saved) << c.log;
  }
}

TEST_F(GameProcessTest, ABotRunWithoutADataFolderLeavesThePlayersSaveAlone) {
  {
    const auto player = engine::KeyValueStore::Open(playerStore_);
    player->SetInt(ScoreManager::HIGHSCORE, 1977);
    player->SetInt(GemManager::GEMS, 42);
  }
  const std::string saved = ReadBytes(playerStore_);
  GameProcess game = Start({"--headless", "--autoplay", "--seconds", "120"});
  ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
  EXPECT_GT(Summary(game)["runs"].get<int>(), 0);
  EXPECT_NE(Summary(game)["gems"].get<int>(), 42);
  EXPECT_EQ(ReadBytes(playerStore_), saved);
  EXPECT_NE(game.Err().find("autoplay: the bot plays on a fresh data folder, " + folder_.Path("tmp/quintara-bot-")),
            std::string::npos)
      << game.Err();
  EXPECT_TRUE(fs::is_empty(folder_.Path("tmp")));  // its folder went with it
}

// The bot plays through the screens; --video decides whether its falls are offered a continue.
TEST_F(GameProcessTest, TheVideoSettingDecidesWhetherTheBotsFallsAreOfferedAContinue) {
  struct Case {
    const char* video;
    bool continues;
  };
  for (const Case& c : {Case{"available", true}, Case{"none", false}}) {
    SCOPED_TRACE(c.video);
    GameProcess game = Start({"--headless", "--autoplay", "--until-score", "0", "--runs", "2", "--video", c.video,
                              "--data-dir", data_ + c.video});
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    const nlohmann::json summary = Summary(game);
    const int continues = summary["continuesByGems"].get<int>() + summary["continuesByVideo"].get<int>();
    EXPECT_EQ(summary["gameOvers"], 2);
    EXPECT_EQ(summary["runs"], 2);
    EXPECT_EQ(continues > 0, c.continues);
    EXPECT_EQ(summary["falls"], 2 + continues);
    EXPECT_EQ(summary["dailyRewardsClaimed"], 1) << "due on a fresh install";
    EXPECT_EQ(summary["rewardsCredited"],
              summary["dailyRewardsClaimed"].get<int>() + summary["giftsClaimed"].get<int>());
    EXPECT_EQ(summary["errors"], 1) << "only the SDK receiver's start, which it logs at error level";
  }
}

// With the gems for two characters the bot buys both before its run, unless told not to; the
// summary counts the characters owned, the free one included.
TEST_F(GameProcessTest, TheBotBuysCharactersWithItsGemsUnlessToldNotTo) {
  struct Case {
    const char* shop;
    int owned;
    int gems;
  };
  for (const Case& c : {Case{"on", 3, 50}, Case{"off", 1, 450}}) {
    SCOPED_TRACE(c.shop);
    const std::string data = data_ + c.shop;
    {
      const auto store = engine::KeyValueStore::Open(data + "/quintara.db");
      store->SetInt(GemManager::GEMS, 450);
      store->Flush();
    }
    GameProcess game = Start({"--headless", "--autoplay", "--until-score", "0", "--bot-continue", "decline", "--runs",
                              "1", "--bot-shop", c.shop, "--data-dir", data});
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    const nlohmann::json summary = Summary(game);
    EXPECT_EQ(summary["charactersOwned"], c.owned);
    // Besides the price: the daily reward the bot claims first (at most 20, credited with its claim
    // however soon the run ends) and the few gems of a run that never taps.
    EXPECT_GE(summary["gems"], c.gems);
    EXPECT_LE(summary["gems"], c.gems + 20 + 10);
    EXPECT_EQ(summary["runs"], 1);
  }
}

// The wallet as the last reward credited left it ("Reward: N gems credited; the wallet holds M").
int WalletAfterLastReward(const std::string& log) {
  const std::string holds = " gems credited; the wallet holds ";
  const size_t at = log.rfind(holds);
  if (at == std::string::npos || log.rfind("Reward: ", at) == std::string::npos) return -1;
  return std::atoi(log.c_str() + at + holds.size());
}

// A character and its price are one stored fact: a process killed right after the purchase keeps
// both, never a free character.
TEST_F(GameProcessTest, ABoughtCharacterAndItsPriceSurviveAKillRightAfterThePurchase) {
  QUINTARA_SKIP_UNDER_EMULATION("the purchase comes after hundreds of offscreen frames, longer than the wait; "
                                << testing_support::EMULATED_DRAWING_RATE);
  {
    const auto store = engine::KeyValueStore::Open(store_);
    store->SetInt(GemManager::GEMS, 250);
    store->Flush();
  }
  GameProcess game = Start({"--offscreen", "--autoplay", "--data-dir", data_});
  ASSERT_TRUE(game.WaitForLog("CharacterScroller: EMBER is bought", START_TIMEOUT)) << game.Err();
  game.Signal(SIGKILL);
  ASSERT_EQ(game.Wait(START_TIMEOUT), -SIGKILL);
  const auto store = engine::KeyValueStore::Open(store_);
  EXPECT_EQ(store->GetInt("EMBER"), 1) << game.Err();
  // 250 and the daily reward of a fresh install, less the price.
  EXPECT_EQ(store->GetInt(GemManager::GEMS), WalletAfterLastReward(game.Err()) - 200) << game.Err();
}

// A claim's gems are stored with the claim, so however a run ends during the reward's count-up,
// the wallet has them: the end of --seconds, or a stop signal to a windowed run.
TEST_F(GameProcessTest, QuittingDuringARewardsCountUpKeepsItsGems) {
  {
    GameProcess game = Start({"--headless", "--autoplay", "--seconds", "0.2", "--data-dir", data_});
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    const auto store = engine::KeyValueStore::Open(store_);
    EXPECT_FALSE(store->GetString(DailyRewardController::NextRewardTimePPK).empty());
    EXPECT_GT(store->GetInt(GemManager::GEMS), 100) << game.Err();
    EXPECT_EQ(store->GetInt(GemManager::GEMS), Summary(game)["gems"].get<int>());
    EXPECT_EQ(store->GetInt(GemManager::GEMS), WalletAfterLastReward(game.Err()));
  }
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove_all(data_);
    GameProcess game = Start({"--autoplay", "--data-dir", data_});
    ASSERT_TRUE(game.WaitForLog("Reward: ", START_TIMEOUT)) << game.Err();
    game.Signal(signal);
    ASSERT_EQ(game.Wait(START_TIMEOUT), 128 + signal) << game.Err();
    EXPECT_EQ(engine::KeyValueStore::Open(store_)->GetInt(GemManager::GEMS), WalletAfterLastReward(game.Err()));
  }
}

// A SIGKILL just after a claim: the claim and its gems are on disk together, or neither is.
TEST_F(GameProcessTest, AKillRightAfterAClaimKeepsTheClaimAndItsGemsTogether) {
  struct Case {
    const char* name;
    const char* waitFor;
    std::function<void(engine::KeyValueStore&)> seed;
    std::function<bool(engine::KeyValueStore&)> claimed;
  };
  const std::string readyGift = R"([{"currType":0,"duration":1.0,"startTimer":0,"endTimer":0,"isEnd":true,"coin":5}])";
  const Case cases[] = {
      {"daily reward", "DailyRewardController: the next daily reward is due in 1800 s", [](engine::KeyValueStore&) {},
       [](engine::KeyValueStore& s) { return !s.GetString(DailyRewardController::NextRewardTimePPK).empty(); }},
      {"gift", "Reward: 5 gems credited",
       [&](engine::KeyValueStore& s) {
         // Due in the year 9999: no daily claim in this run.
         s.SetString(DailyRewardController::NextRewardTimePPK, "-6067993060854775809");
         s.SetString(DailyRewardController::GIFT_DATA, readyGift);
       },
       [&](engine::KeyValueStore& s) { return s.GetString(DailyRewardController::GIFT_DATA) != readyGift; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data_);
    {
      const auto store = engine::KeyValueStore::Open(store_);
      c.seed(*store);
    }
    GameProcess game = Start({"--offscreen", "--autoplay", "--data-dir", data_});
    ASSERT_TRUE(game.WaitForLog(c.waitFor, START_TIMEOUT)) << game.Err();
    game.Signal(SIGKILL);
    ASSERT_EQ(game.Wait(START_TIMEOUT), -SIGKILL);
    const auto store = engine::KeyValueStore::Open(store_);
    const int wallet = WalletAfterLastReward(game.Err());
    ASSERT_GT(wallet, 100) << game.Err();
    if (c.claimed(*store)) {
      EXPECT_EQ(store->GetInt(GemManager::GEMS, 100), wallet);
    } else {
      EXPECT_EQ(store->GetInt(GemManager::GEMS, 100), 100);
    }
  }
}

// A bot run that writes a log or a screenshot looks the player's save up only to keep off it.
TEST_F(GameProcessTest, ABotRunWritingFilesMakesNoPlayersFolder) {
  const std::vector<std::string> runs[] = {
      {"--headless", "--autoplay", "--seconds", "1", "--log", "bot.log"},
      {"--offscreen", "--autoplay", "--screenshot", "bot.png", "--at", "0.1"},
  };
  for (const std::vector<std::string>& run : runs) {
    SCOPED_TRACE(run[0]);
    GameProcess game = Start(run);
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    EXPECT_FALSE(fs::exists(folder_.Path("xdg"))) << game.Err();
  }
}

TEST_F(GameProcessTest, TwoRunsOfOneSeedWriteTheSameFingerprintForEveryFrame) {
  std::string hashes[2];
  for (int i = 0; i < 2; ++i) {
    const std::string file = fmt::format("hashes{}.txt", i);
    GameProcess game = Start({"--headless", "--autoplay", "--seed", "5", "--seconds", "20", "--frame-hashes", file});
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    hashes[i] = ReadBytes(folder_.Path("run/" + file));
    const long frames = Summary(game)["frames"];
    EXPECT_EQ(std::count(hashes[i].begin(), hashes[i].end(), '\n'), frames);
  }
  EXPECT_FALSE(hashes[0].empty());
  EXPECT_EQ(hashes[0], hashes[1]);
}

// What the settings change is how the game looks, sounds and reads, never what it does: a bot's
// run with every setting away from its default plays the same frames as one with none.
TEST_F(GameProcessTest, EverySettingLeavesTheGameFrameForFrameAsItIs) {
  std::string hashes[2];
  for (int i = 0; i < 2; ++i) {
    const std::string data = data_ + std::to_string(i);
    if (i == 1) {
      const auto store = engine::KeyValueStore::Open(data + "/quintara.db");
      for (const char* on : {PlayerSettings::REDUCED_MOTION, PlayerSettings::LARGER_TEXT}) store->SetInt(on, 1);
      store->SetInt(PlayerSettings::VIBRATION, 0);
      store->SetInt(PlayerSettings::COLOUR_VISION, static_cast<int>(ColourVision::Protanopia));
      store->SetInt(PlayerSettings::MUSIC_VOLUME, 20);
      store->SetInt(PlayerSettings::EFFECTS_VOLUME, 0);
      store->SetInt(SoundManager::MUTE_PREF_KEY, SoundManager::MUTED);
      store->SetString(LANGUAGE_KEY, "zh");
      store->Flush();
    }
    const std::string file = fmt::format("settings{}.txt", i);
    GameProcess game = Start(
        {"--headless", "--autoplay", "--seed", "5", "--seconds", "20", "--frame-hashes", file, "--data-dir", data});
    ASSERT_EQ(game.Wait(START_TIMEOUT), 0) << game.Err();
    hashes[i] = ReadBytes(folder_.Path("run/" + file));
  }
  EXPECT_FALSE(hashes[0].empty());
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
}  // namespace quintara::app
