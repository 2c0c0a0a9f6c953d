// "Main" in a headless world with a fixed step and an in-memory store, played by the autoplay bot
// one frame at a time, each frame timed, its allocations counted and told apart by what it did.
// Benchmarks time frames of one kind alone (manual time), so the frames between are not counted.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "game/autoplay/autoplay_bot.h"

namespace bench {

enum class FrameKind {
  Quiet,   // the ball rolled through the whole frame, no bridge swung and no segment was laid
  Swing,   // the ball rolled while the bridges swung, and no segment was laid
  Tap,     // the ball rolled and a tap set the bridges swinging, and no segment was laid
  Laying,  // one segment was laid as the ball left an old one, with no bridge swinging
  Other,   // a scene load, the path laid at a run's start, the wait before a run, a fall
};

struct Frame {
  FrameKind kind = FrameKind::Other;
  double seconds = 0.0;
  long allocations = 0;
  bool labelsChanged = false;  // the score, the best score or the gems shown in the header changed
};

class PlayedMain {
 public:
  // `liveSegments` > 0 sets how many segments the path keeps laid (the scene's own number
  // otherwise); the scene is built as the game builds it, that number aside, at every load.
  // Without `screens` the scene loses its canvas as it is built, and runs are started and
  // restarted here, as the bot cannot press buttons that are not there: its frames are those of
  // the game alone.
  explicit PlayedMain(int liveSegments = 0, bool screens = true);

  // Plays a minute of game time untimed: pools, lists and the pair cache reach their size.
  void WarmUp();
  Frame Step();
  // Steps until a frame of one of the kinds; `kinds` is a set of bits (1 << kind).
  Frame StepUntil(unsigned kinds);
  static constexpr unsigned Bit(FrameKind kind) { return 1u << static_cast<unsigned>(kind); }

  int LiveSegments();

  engine::World world;
  quintara::AutoplayBot bot{world, {.mode = quintara::GameMode::Simple}};

 private:
  void DriveWithoutScreens();
  bool screens_;
  int sceneLoad_ = -1;
  bool restarting_ = false;
};

// The body of a benchmark that times frames of the given kinds (PlayedMain::Bit) alone, one an
// iteration, after a warm-up: their median and worst, their allocations (also over the frames that
// changed no label), the path's length; without `screens`, those of the game alone.
void TimeFrames(benchmark::State& state, unsigned kinds, int liveSegments = 0, bool screens = true);

}  // namespace bench
