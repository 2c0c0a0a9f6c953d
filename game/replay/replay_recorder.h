// Records a run as it plays, so a replay can play it again exactly: what reached the game from
// outside the world (the player's or the bot's input, the app's pauses, the screen, the SDK's
// messages and answers, the steps of a run not on a fixed step, the date's jumps) with the frame
// it reached it in, and every CHECKSUM_FRAMES frames a checksum of the game's state.
//
// It is an input source, added after the sources a player or a bot plays through and before the
// screens the SDK shows over the game, so it keeps what the player did and the replay gives that
// to those screens again. Recording appends a few bytes now and then; a frame allocates nothing.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/core/world.h"
#include "game/replay/replay_activity.h"
#include "game/replay/replay_date.h"
#include "game/replay/replay_writer.h"

namespace quintara {

// The steady clock read in whole ticks, so each step of a run not on a fixed step is a small
// whole number of them, and exactly that number of ticks when played back.
class TickClock final : public engine::Clock {
 public:
  double Now() override { return std::floor(steady_.Now() * REPLAY_TICKS_PER_SECOND) / REPLAY_TICKS_PER_SECOND; }

 private:
  engine::SteadyClock steady_;
};

struct ReplayRecorderDesc {
  // All but the store's values, which are read from the world; the date comes from the setup.
  ReplaySetup setup;
  // Set for a run not on a fixed step: its date follows this clock's (across a pause, a stall).
  engine::WallClock* systemDate = nullptr;
};

class ReplayRecorder final : public engine::InputSource {
 public:
  static constexpr std::uint64_t CHECKSUM_FRAMES = 60;
  // The date a run not on a fixed step sees is set to the system's when they part by more.
  static constexpr std::int64_t DATE_SLACK_MICROSECONDS = 1'000'000;

  explicit ReplayRecorder(ReplayRecorderDesc desc);
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // For the world's description: the date the run sees (the setup's, moving with the run's real
  // time), and on no fixed step the clock its steps are read from (else null).
  engine::WallClock* Date() { return date_.Clock(); }
  // The setup, with the store's values once attached.
  const ReplaySetup& Setup() const { return desc_.setup; }
  engine::Clock* StepClock() { return desc_.setup.fixedStep > 0.0f ? nullptr : &ticks_; }
  // Once the world is made and before it plays: reads the store's values, adds `settings` (what
  // only the world knows) to the setup's, and starts recording the world's messages and pauses.
  // The recorder outlives the world.
  void Attach(engine::World& world, const nlohmann::json& settings = nlohmann::json::object());
  // The SDK's activity the game is to call: `activity`, with its answers recorded.
  engine::ActivityBridge* Answering(engine::ActivityBridge& activity);

  void Sample(engine::InputState& state, engine::World& world) override;
  // After each frame.
  void AfterStep(engine::World& world);
  // The replay of the run so far (called once it is over, before the world quits); empty, and
  // said in the log, when it outgrew MAX_REPLAY_BYTES.
  std::vector<std::uint8_t> Finish(engine::World& world);

 private:
  std::uint64_t Frame() const { return world_->GetTime().frameCount; }
  void RecordPointer(const engine::InputState& state, std::uint64_t frame);

  ReplayRecorderDesc desc_;
  ReplayDate date_;
  TickClock ticks_;
  engine::World* world_ = nullptr;
  std::optional<ReplayWriter> writer_;
  std::optional<RecordingActivity> answers_;
  engine::InputState last_;      // as the last frame left it
  engine::Vec2 position_{0.0f};  // the pointer's last recorded place
  engine::Screen lastScreen_;    // the world's own until a frame is played on another
};

}  // namespace quintara
