// The replay side of a run: a live run is recorded (its replay kept in the data folder's shelf and
// written to --record's file), a run of --replay plays a recording back. Both kinds of run, headless
// and windowed, go through the same few calls at the same points of their set-up and frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/run_data_folder.h"
#include "app/sdk_backend.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "game/replay/replay_player.h"
#include "game/replay/replay_recorder.h"

namespace quintara::app {

class RunReplay {
 public:
  // For --replay: reads the file and takes the recorded settings into `options` (seed, first
  // scene, the bot's settings, the SDK's). Null when it cannot be played, said on stderr, with
  // `exitCode` set.
  static std::unique_ptr<RunReplay> Open(Options& options, int& exitCode);
  // For a live run on that step (0: the clock's), drawn in a window or not.
  static std::unique_ptr<RunReplay> Record(const Options& options, float fixedStep, bool windowed);

  bool Replaying() const { return player_.has_value(); }
  // The world's date, clock and step.
  void Describe(engine::WorldDesc& desc);
  // The SDK's activity the game is to call, in the services the world is given.
  void Answering(engine::PlatformServices& services);
  // Once the world has its services, before anything plays.
  void Attach(engine::World& world);
  // Adds the replay's input source to the world, after the player's sources and before the SDK's
  // screens; a replay's bot only watches.
  void AddInput(engine::World& world, engine::InputSource* bot);
  // The screens of the SDK's stand-ins over the game, as a run in a window shows them (and a
  // replay of one); after AddInput.
  void ShowScreens(engine::World& world, SdkBackend& sdk);
  // The screen a replay starts on (the first frame's); the world's own otherwise.
  engine::Screen FirstScreen() const;

  // Before each frame: false once a replay has played every frame or parted from its recording.
  bool BeforeStep(engine::World& world) { return !player_ || player_->BeforeStep(world); }
  void AfterStep(engine::World& world);
  // Once the run is over, before the world quits: the replay is kept and written, or its last
  // checksum compared. The exit code: `exitCode`, or 1 when a replay parted from its recording
  // (said on stderr) or --record's file could not be written.
  int Finish(engine::World& world, const RunDataFolder& data, int exitCode);

 private:
  RunReplay() = default;

  const Options* options_ = nullptr;
  bool boardScreens_ = false;  // the leaderboard's board
  bool sdkScreens_ = false;    // the desktop activity's videos, banner and exit dialog
  std::optional<ReplayRecorder> recorder_;
  std::optional<ReplayPlayer> player_;
  engine::SystemWallClock system_;
};

}  // namespace quintara::app
