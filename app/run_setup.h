// What every kind of run shares: the world's description from the options, and the first scene.
#pragma once

#include <memory>

#include "app/command_line.h"
#include "engine/core/world.h"
#include "game/core/autoplay_bot.h"
#include "platform/desktop/desktop_device.h"

namespace quintara::app {

// The seed actually used (a zero seed is drawn from the clock) and the store in the data folder.
engine::WorldDesc MakeWorldDesc(Options& options, float fixedStep);
// The desktop's device: this build's version and the platform of --platform (an unknown name is
// logged and Android is kept).
platform::DesktopDeviceDesc MakeDeviceDesc(const Options& options);
// Registers the game's scenes and opens the first one; false (logged) when it is unknown.
bool OpenFirstScene(engine::World& world, const Options& options);

// The bot of --autoplay, playing through the world's input; null without the flag.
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
