// What every kind of run shares: the world's description from the options, and the first scene.
#pragma once

#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/run_data_folder.h"
#include "engine/core/world.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/services/cross_promotion_settings.h"
#include "platform/desktop/desktop_device.h"

namespace quintara::app {

// Before the world: draws a zero seed from the clock, checks the log and screenshot paths (the
// screenshot's is made absolute, so the log names the file written) and opens the log. The world's
// description on the run's store, or nothing when a path is bad (said on stderr; exit code 2).
std::optional<engine::WorldDesc> PrepareRun(Options& options, const RunDataFolder& data, float fixedStep);
// The desktop's device: this build's version and the platform of --platform (an unknown name is
// logged and Android is kept).
platform::DesktopDeviceDesc MakeDeviceDesc(const Options& options);
// The cross-promotion of --promo-url, --promo-dir and --ca-file; off for the bot's runs.
CrossPromotionSettings MakePromotionSettings(const Options& options);
// The scene a run opens first: --scene, else the splash, or "Main" for a headless run.
std::string FirstScene(const Options& options);
// Sets the cross-promotion, registers the game's scenes and opens the first one; false (logged)
// when it is unknown.
bool OpenFirstScene(engine::World& world, const Options& options);

// The bot of --autoplay, playing through the world's input (a replay's bot only watches: the
// replay gives the world what the recorded bot pressed); null without the flag.
std::unique_ptr<AutoplayBot> AddAutoplayBot(engine::World& world, const Options& options);

// The limits a run was given (--frames, --seconds, --runs, --stop-score), checked before each frame.
class RunLimits {
 public:
  RunLimits(const Options& options, const AutoplayBot* bot) : options_(options), bot_(bot) {}
  bool Reached(const engine::World& world) const;
  // After each frame: keeps the best score reached, which the stop score is checked against.
  void AfterStep(engine::World& world);
  int TopScore() const { return topScore_; }

 private:
  const Options& options_;
  const AutoplayBot* bot_;
  int topScore_ = 0;
};

// Resident memory of this process now and at its peak, in KB.
long ResidentKb();
long PeakResidentKb();

}  // namespace quintara::app
