// Shared set-up of headless and windowed runs.
#include "app/run_setup.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

#include "app/output_path.h"
#include "app/screens_walk.h"
#include "engine/ui/ui_input.h"
#include "game/core/development_keys.h"
#include "game/core/score_manager.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/scenes.h"
#include "game/scenes/splash_scene.h"
#include "game/services/ad_manager.h"
#include "game/texts/texts.h"
#include "platform/desktop/preferred_locales.h"

namespace quintara::app {
namespace {

// The walk's folder, made when missing and taken absolute, with every picture it writes checked.
bool PrepareScreensFolder(std::string& folder, const std::vector<std::string>& stores) {
  std::error_code error;
  // The error is tested rather than the returned bool, which is also false when the folder already
  // exists.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "quintara: --screens: cannot make the folder '" << folder << "': " << error.message() << "\n";
    return false;
  }
  // The walk joins folder and file name with a slash, so a trailing one is dropped: "pics/" run
  // from /work becomes "/work/pics". The size check keeps the root "/" whole.
  folder = std::filesystem::absolute(folder).lexically_normal().string();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::vector<const char*> files(ScreensWalk::PICTURES.begin(), ScreensWalk::PICTURES.end());
  files.push_back(ScreensWalk::TEXTS);
  // Checking the whole set before the run starts means a file that cannot be written, or that is
  // one of the stores, stops the run here instead of halfway through the walk.
  for (const char* file : files) {
    const std::string path = folder + "/" + file;
    if (const std::string why = CheckOutputPath(path, stores); !why.empty()) {
      std::cerr << "quintara: --screens: " << why << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

// Changes `o` as well as reading it, so order matters: RunReplay::Open must come before, as the
// world's seed is taken from `o` here, and RunReplay::Record after, or it would record a seed of 0
// instead of the one drawn.
std::optional<engine::WorldDesc> PrepareRun(Options& o, const RunDataFolder& data, float fixedStep) {
  if (o.seed == 0)
    o.seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The two are the same file when the player plays on their own store, and either may be empty;
  // CheckOutputPath skips empty ones.
  const std::vector<std::string> stores = {data.StorePath(), data.PlayerStorePath()};
  // The pairs hold pointers to the option strings, so the loop reads the options themselves, and
  // the flag's name heads the message.
  for (auto [flag, path] : {std::pair{"--log", &o.logFile}, std::pair{"--screenshot", &o.screenshot},
                            std::pair{"--frame-hashes", &o.frameHashes}, std::pair{"--record", &o.record}}) {
    if (path->empty()) continue;
    if (const std::string error = CheckOutputPath(*path, stores); !error.empty()) {
      std::cerr << "quintara: " << flag << ": " << error << "\n";
      return std::nullopt;
    }
  }
  if (!o.screenshot.empty()) o.screenshot = std::filesystem::absolute(o.screenshot).string();
  // Comes after the single files because it makes the folder: a run refused for one of those
  // leaves no picture folder behind.
  if (!o.screensDir.empty() && !PrepareScreensFolder(o.screensDir, stores)) return std::nullopt;
  engine::log::SetQuiet(o.quiet);
  // The log is opened only after its path has passed the check above, so opening it cannot touch a
  // store file.
  if (!o.logFile.empty() && !engine::log::SetFile(o.logFile)) return std::nullopt;
  // Logged after the log file is set, so that the line can reach it.
  if (!data.BotFolder().empty())
    engine::log::Info("{}: the {} plays on a fresh data folder, {}, removed at exit (--data-dir keeps it)", data.Who(),
                      !o.replay.empty() ? "replay"
                      : o.autoplay      ? "bot"
                                        : "walk",
                      data.BotFolder());
  return engine::WorldDesc{.seed = o.seed, .fixedStep = fixedStep, .storePath = data.StorePath()};
}

platform::DesktopDeviceDesc MakeDeviceDesc(const Options& o) {
  using engine::RuntimePlatform;
  constexpr std::pair<std::string_view, RuntimePlatform> NAMES[] = {{"Android", RuntimePlatform::Android},
                                                                    {"IPhone", RuntimePlatform::IPhone},
                                                                    {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                                                                    {"WindowsEditor", RuntimePlatform::WindowsEditor}};
  platform::DesktopDeviceDesc desc{.appVersion = QUINTARA_VERSION, .languages = platform::PreferredLocales()};
  // Compares the first half of each pair, exactly and with case: "IPhone" is found, "iphone" is
  // not and takes the error branch, which leaves the description's default platform in place.
  const auto named =
      std::ranges::find(NAMES, std::string_view(o.platform), &std::pair<std::string_view, RuntimePlatform>::first);
  if (named != std::end(NAMES)) {
    desc.platform = named->second;
  } else {
    engine::log::Error("unknown platform \"{}\" (Android, IPhone, LinuxPlayer or WindowsEditor); playing as Android",
                       o.platform);
  }
  return desc;
}

CrossPromotionSettings MakePromotionSettings(const Options& o) {
  // Settings() records the `enabled` worked out here as well. Empty options leave the defaults of
  // the games' address and local folder alone.
  CrossPromotionSettings settings;
  // Neither the bot nor the walk closes a popup; a replay cannot show the one its recording showed.
  settings.enabled = !o.autoplay && o.screensDir.empty() && o.replay.empty();
  if (!o.promoUrl.empty()) settings.gamesUrl = o.promoUrl;
  if (!o.promoDir.empty()) settings.localFolder = std::filesystem::absolute(o.promoDir).string();
  settings.caFile = o.caFile;
  return settings;
}

// A recording stores this result, not the bare --scene, so a run recorded in a window from the
// splash also replays from the splash when headless, where the default would be "Main".
std::string FirstScene(const Options& o) {
  // A player starts on the splash; a headless run draws nothing, so it plays from "Main" at once.
  return !o.scene.empty() ? o.scene : o.headless ? scene::MAIN : scene::SPLASH;
}

// What the scene's objects may ask the world for is set before the scene loads, and the scenes are
// registered before HasScene can find one.
bool OpenFirstScene(engine::World& world, const Options& o) {
  CrossPromotionSettings::Set(world, MakePromotionSettings(o));
  SetDevelopmentKeys(world, o.devKeys);
  // An empty or unknown code leaves the world's language as it is.
  if (const std::optional<Language> language = LanguageFromCode(o.language)) SetLanguage(world, *language);
  world.SetUiInputHandler(engine::UiInput{});
  scene::RegisterScenes(world);
  const std::string first = FirstScene(o);
  if (!world.HasScene(first)) {
    engine::log::Error("unknown scene \"{}\"", first);
    return false;
  }
  world.LoadSceneNow(first);
  return true;
}

// The caller owns the bot, while the world's input keeps a bare pointer to it, so the bot must be
// kept for as long as the world takes input.
std::unique_ptr<AutoplayBot> AddAutoplayBot(engine::World& world, const Options& o) {
  if (!o.autoplay) return nullptr;
  constexpr std::pair<std::string_view, BotContinue> WAYS[] = {
      {"gems", BotContinue::Gems}, {"video", BotContinue::Video}, {"decline", BotContinue::Decline}};
  // Best stands for an empty --bot-continue and for a name not in the table.
  BotContinue continueBy = BotContinue::Best;
  for (const auto& [name, way] : WAYS) {
    if (o.botContinue == name) continueBy = way;
  }
  auto bot = std::make_unique<AutoplayBot>(world, AutoplayDesc{.mode = static_cast<GameMode>(o.mode),
                                                               .startRuns = true,
                                                               .stopTappingAtScore = o.untilScore,
                                                               .continueBy = continueBy,
                                                               .shop = o.botShop == "on"});
  // In a replay the recorded presses already come from the player, so a bot added here would press
  // a second time. RunReplay::AddInput lets it watch instead.
  if (o.replay.empty()) world.GetInput().AddSource(bot.get());
  return bot;
}

// A negative limit is one not given, while 0 is a real limit that ends the run at the first check.
// With --frames 600 this turns true once the world has counted 600 frames.
bool RunLimits::Reached(const engine::World& world) const {
  const Options& o = options_;
  if (o.frames >= 0 && static_cast<long>(world.GetTime().frameCount) >= o.frames) return true;
  if (o.seconds >= 0 && world.GetTime().time >= o.seconds) return true;
  // Only a bot counts finished runs, so without one --runs has no effect.
  if (bot_ != nullptr && o.runs >= 0 && bot_->GameOvers() >= o.runs) return true;
  if (o.stopScore >= 0 && topScore_ >= o.stopScore) return true;
  return bot_ != nullptr && o.stopScore >= 0 && bot_->GameOvers() > 0;  // a run over before the goal ends the check
}

void RunLimits::AfterStep(engine::World& world) {
  // There may be no score manager, as on a scene without one. Keeping the maximum means a new run
  // starting from 0 does not lose an earlier 12.
  if (ScoreManager* score = ScoreManager::Instance(world)) topScore_ = std::max(topScore_, score->Score());
}

long ResidentKb() {
  // The second number in statm is the resident size in pages, counted here as 4 KB each: 25,600
  // pages give 102,400 KB. If the file cannot be read, both numbers stay 0 and so does the result.
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4;
}

long PeakResidentKb() {
  // Linux gives ru_maxrss in KB already, so it needs no conversion; the zeroed struct makes a
  // failed call return 0.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace quintara::app
