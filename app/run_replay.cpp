// Recording a run and playing one back, as the app's runs need it.
#include "app/run_replay.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/run_setup.h"
#include "game/replay/replay_reader.h"
#include "game/replay/replay_shelf.h"
#include "game/replay/replay_writer.h"
#include "game/texts/language.h"
#include "game/texts/texts.h"

namespace quintara::app {
namespace {

// The options that decide a run's play besides its seed, in the replay's setup.
nlohmann::json Settings(const Options& o, bool windowed) {
  // SettingsArgs looks these values up by key and checks their types, so a key it reads that is
  // renamed or changes type here makes Open refuse the recording. The language is left out, as it
  // is settled only once there is a world: Attach hands it to the recorder.
  nlohmann::json settings = {
      {"scene", FirstScene(o)},
      {"platform", o.platform},
      {"sdk", o.sdk},
      {"boardScreens", windowed},
      {"sdkScreens", windowed && o.sdk == "desktop"},
      {"video", o.video},
      {"signIn", o.signIn},
      {"devKeys", o.devKeys},
      {"promotion", MakePromotionSettings(o).enabled},
      {"bot", nullptr},
  };
  // Without --autoplay "bot" stays null. SettingsArgs accepts that null as a run with no bot, but
  // refuses a recording where the key is missing.
  if (o.autoplay)
    settings["bot"] = {
        {"mode", o.mode}, {"continue", o.botContinue}, {"shop", o.botShop}, {"untilScore", o.untilScore}};
  return settings;
}

// The recorded settings as the command line that gives them, so they are checked as that is.
bool SettingsArgs(const nlohmann::json& s, std::vector<std::string>& args, std::string& error) {
  // A missing key or a value that is not a string gives false, and the && chain below stops there.
  // The arguments gathered so far are then of no use, since Open drops the replay.
  const auto text = [&](const char* key, const char* flag) {
    const auto found = s.find(key);
    if (found == s.end() || !found->is_string()) return false;
    args.insert(args.end(), {flag, found->get<std::string>()});
    return true;
  };
  // The command line says yes by naming the flag and no by leaving it out, so a recorded false is
  // valid and adds nothing.
  const auto flag = [&](const char* key, const char* name) {
    const auto found = s.find(key);
    if (found == s.end() || !found->is_boolean()) return false;
    if (found->get<bool>()) args.emplace_back(name);
    return true;
  };
  bool fits = text("scene", "--scene") && text("platform", "--platform") && text("video", "--video") &&
              text("language", "--language") && text("signIn", "--sign-in") && flag("devKeys", "--dev-keys");
  // These two have no flag of their own. They are checked here because Open reads them with
  // get<bool>(), which throws on a missing or mistyped value.
  for (const char* screens : {"boardScreens", "sdkScreens"})
    fits = fits && s.contains(screens) && s[screens].is_boolean();
  const auto bot = s.find("bot");
  fits = fits && bot != s.end() && (bot->is_null() || bot->is_object());
  if (fits && bot->is_object()) {
    const auto mode = bot->find("mode");
    const auto until = bot->find("untilScore");
    const auto way = bot->find("continue");
    const auto shop = bot->find("shop");
    // The iterators are compared with end() before their types are asked for, so an incomplete bot
    // object is refused rather than read past its end.
    fits = mode != bot->end() && mode->is_number_integer() && until != bot->end() && until->is_number_integer() &&
           way != bot->end() && way->is_string() && shop != bot->end() && shop->is_string();
    if (fits) {
      // dump() writes an integer as its plain digits, so a recorded mode of 1 becomes the argument
      // "1".
      args.insert(args.end(), {"--autoplay", "--mode", mode->dump(), "--bot-shop", shop->get<std::string>()});
      if (!way->get<std::string>().empty()) args.insert(args.end(), {"--bot-continue", way->get<std::string>()});
      // A value that stands for "not given" is left out, so the parser's default applies: an
      // untilScore of 50 adds "--until-score" "50", while -1 adds nothing. The empty "continue"
      // above is treated the same way.
      if (until->get<long long>() != -1) args.insert(args.end(), {"--until-score", until->dump()});
    }
  }
  if (!fits) error = "its settings are not all there";
  return fits;
}

}  // namespace

// The exit code is set to failure first, so a return on the way out needs no code of its own
// unless it differs, as the data folder's 2 does. It becomes 0 just before the run is returned.
std::unique_ptr<RunReplay> RunReplay::Open(Options& o, int& exitCode) {
  exitCode = EXIT_BAD_REPLAY;
  std::string error;
  std::optional<Replay> replay = ReadReplayFile(o.replay, error);
  std::vector<std::string> args;
  // A replay that fails a check is reset, so an unreadable file, incomplete settings and settings
  // the parser refuses all end in the one message below, with `error` saying which it was.
  if (replay && !SettingsArgs(replay->setup.settings, args, error)) replay.reset();
  ParseResult recorded;
  if (replay) {
    recorded = ParseCommandLine(args);
    if (!recorded.error.empty()) error = "its settings are not this game's: " + recorded.error, replay.reset();
  }
  if (!replay) {
    std::cerr << "quintara: --replay: cannot play " << o.replay << ": " << error << "\n";
    return nullptr;
  }
  // The recorded play began on a fresh store, so saved values in the folder could make it part
  // from the recording. A folder that is missing or empty passes.
  if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir) && !std::filesystem::is_empty(o.dataDir)) {
    std::cerr << "quintara: --replay plays on a fresh data folder, and " << o.dataDir << " is not empty\n";
    exitCode = 2;
    return nullptr;
  }
  // The recorded fields are copied one by one, not the whole Options, so what this command line
  // asked for itself, such as the log file, --quiet or the data folder, stays in force.
  const Options& r = recorded.options;
  o.seed = replay->setup.seed;
  o.scene = r.scene;
  o.platform = r.platform;
  o.video = r.video;
  o.signIn = r.signIn;
  o.devKeys = r.devKeys;
  o.autoplay = r.autoplay;
  o.mode = r.mode;
  o.botContinue = r.botContinue;
  o.botShop = r.botShop;
  o.untilScore = r.untilScore;
  if (o.language.empty()) o.language = r.language;  // a replay may be watched in another
  o.sdk = "desktop";                                // answering nothing itself: the answers are the recording's
  std::unique_ptr<RunReplay> run(new RunReplay());
  // The options are pointed to, not copied: they must outlive this object, as Attach and Finish
  // still read them.
  run->options_ = &o;
  run->boardScreens_ = replay->setup.settings["boardScreens"].get<bool>();
  run->sdkScreens_ = replay->setup.settings["sdkScreens"].get<bool>();
  // Another version is no reason to refuse the file. If the play does differ, the player notices
  // it and Finish reports where.
  if (replay->setup.gameVersion != QUINTARA_VERSION)
    engine::log::Info(
        "replay: recorded by version {} of the game, played by version {}: it may part from the recording",
        replay->setup.gameVersion, QUINTARA_VERSION);
  // The setup moves into the player here, so whatever is read from `replay` has to be read above
  // this line.
  run->player_.emplace(std::move(*replay));
  exitCode = 0;
  return run;
}

std::unique_ptr<RunReplay> RunReplay::Record(const Options& o, float fixedStep, bool windowed) {
  std::unique_ptr<RunReplay> run(new RunReplay());
  run->options_ = &o;
  // The clock is read once, so the recorded start and its time zone offset belong to the same
  // moment. The offset is asked for in whole seconds: 5,500,000 microseconds become 5.
  const std::int64_t start = run->system_.UtcMicroseconds();
  ReplaySetup setup{.gameVersion = QUINTARA_VERSION,
                    .seed = o.seed,
                    .startUtcMicroseconds = start,
                    .utcOffsetSeconds = run->system_.LocalOffsetSeconds(start / 1000000),
                    .fixedStep = fixedStep,
                    .settings = Settings(o, windowed)};
  // Recording and playing take the screens from the one setting, so the two cannot part.
  run->boardScreens_ = setup.settings["boardScreens"].get<bool>();
  // Both flags are read before `setup` is moved into the recorder below.
  run->sdkScreens_ = setup.settings["sdkScreens"].get<bool>();
  // The recorder gets a pointer to this object's own clock, which holds because the object lives
  // on the heap and does not move. On a fixed step it gets null instead of the system's date.
  run->recorder_.emplace(
      ReplayRecorderDesc{.setup = std::move(setup), .systemDate = fixedStep > 0.0f ? nullptr : &run->system_});
  return run;
}

// Has to run before the world is made from `desc`. A replay replaces the step with the recorded
// one, whatever this run was given; a recording leaves the step as the caller set it.
void RunReplay::Describe(engine::WorldDesc& desc) {
  if (player_) {
    desc.fixedStep = player_->Setup().fixedStep;
    desc.wallClock = player_->Date();
    desc.clock = player_->StepClock();
  } else {
    desc.wallClock = recorder_->Date();
    desc.clock = recorder_->StepClock();
  }
}

// Takes the activity already in `services` and puts the replay's in its place, so the services
// need their activity before this call.
void RunReplay::Answering(engine::PlatformServices& services) {
  services.activity = player_ ? player_->Answering(*services.activity) : recorder_->Answering(*services.activity);
}

void RunReplay::Attach(engine::World& world) {
  if (player_) return player_->Attach(world);
  // Not play, but what a replay drawn again shows: the player's choice, else the device's, or
  // this run's own.
  const std::optional<Language> given = LanguageFromCode(options_->language);
  // An empty or unknown --language gives no value, and the world's current language is recorded
  // instead. This supplies the "language" that SettingsArgs asks for.
  recorder_->Attach(world, {{"language", LanguageCode(given.value_or(CurrentLanguage(world)))}});
}

// The world is given a pointer to the player or recorder held inside this object, so this object
// has to last as long as the world takes input. When recording, `bot` is not used here:
// AddAutoplayBot has already made it a source.
void RunReplay::AddInput(engine::World& world, engine::InputSource* bot) {
  if (player_) {
    if (bot != nullptr) player_->Watch(*bot);
    world.GetInput().AddSource(&*player_);
  } else {
    world.GetInput().AddSource(&*recorder_);
  }
}

// For a replay the flags come from the recording, so a run recorded in a window gets its screens
// when replayed headless too, and one recorded headless gets none in a window.
void RunReplay::ShowScreens(engine::World& world, SdkBackend& sdk) {
  if (boardScreens_) sdk.ShowScreensIn(world, sdkScreens_);
}

engine::Screen RunReplay::FirstScreen() const { return player_ ? player_->StartScreen() : engine::Screen{}; }

void RunReplay::AfterStep(engine::World& world) {
  if (player_) {
    player_->AfterStep(world);
  } else {
    recorder_->AfterStep(world);
  }
}

int RunReplay::Finish(engine::World& world, const RunDataFolder& data, int exitCode) {
  const Options& o = *options_;
  if (player_) {
    // Comes before Divergence() is read, since the last checksum is compared here and can itself
    // show that the play parted.
    player_->Finish(world);
    if (!player_->Divergence().empty()) {
      std::cerr << "quintara: --replay: " << o.replay << " parted from its recording at " << player_->Divergence()
                << "\n";
      return 1;
    }
    // A limit such as --frames may stop a replay early. With 1000 recorded frames and a stop at
    // 300, the log claims just the first 300.
    const std::uint64_t played = world.GetTime().frameCount;
    if (played == player_->Frames()) {
      engine::log::Info("replay: all {} frames of {} played as recorded", played, o.replay);
    } else {
      engine::log::Info("replay: the first {} of the {} frames of {} played as recorded", played, player_->Frames(),
                        o.replay);
    }
    return exitCode;
  }
  const std::vector<std::uint8_t> replay = recorder_->Finish(world);
  if (replay.empty()) return exitCode;
  const ReplaySetup& setup = recorder_->Setup();
  if (!o.record.empty()) {
    std::string error;
    if (!WriteReplayFile(o.record, replay, error)) {
      engine::log::Error("--record: {}", error);
      // An earlier failure keeps its code: 2 stays 2, while 0 becomes 1.
      exitCode = exitCode == 0 ? 1 : exitCode;
    } else {
      engine::log::Info("replay: {} frames in {} bytes written to {}", world.GetTime().frameCount, replay.size(),
                        o.record);
    }
  }
  // A bot's own folder goes when the run ends, and its replays with it.
  if (data.BotFolder().empty() && !data.StorePath().empty()) {
    // The shelf lies in the folder that holds the store. The check for an empty store path covers
    // a bot whose own folder could not be made. An empty result is not logged here and leaves the
    // exit code alone.
    const std::string kept = ReplayShelf(std::filesystem::path(data.StorePath()).parent_path())
                                 .Keep(replay, setup.startUtcMicroseconds, setup.seed);
    if (!kept.empty()) engine::log::Info("replay: kept in {}", kept);
  }
  return exitCode;
}

}  // namespace quintara::app
