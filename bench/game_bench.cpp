// Game costs, logic only and headless: the "Main" scene played by the autoplay bot. A running
// frame that lays no segment, a frame that lays one, and a reload of the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/core/world.h"
#include "game/core/autoplay_bot.h"
#include "game/core/game_manager.h"
#include "game/core/player_controller.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
using quintara::GameManager;

constexpr float STEP = 1.0f / 60.0f;
constexpr double WARM_UP_SECONDS = 60.0;  // of game time: pools, lists and the pair cache at size

enum class FrameKind {
  Running,  // the ball rolled through the whole frame and no segment was laid
  Laying,   // one segment was laid, as the ball left an old one
  Other,    // a scene load, the path laid at a run's start, the wait before a run, a fall
};

struct Frame {
  FrameKind kind = FrameKind::Other;
  double seconds = 0.0;
  long allocations = 0;
};

// "Main" in a headless world with a fixed step and an in-memory store, played by the bot.
class PlayedMain {
 public:
  PlayedMain() {
    engine::log::SetQuiet(true);
    quintara::scene::RegisterScenes(world);
    world.GetInput().AddSource(&bot);
    world.LoadSceneNow(quintara::scene::MAIN);
  }

  void WarmUp() {
    while (world.GetTime().time < WARM_UP_SECONDS) world.Step();
  }

  Frame Step() {
    const int loads = world.SceneLoadCount();
    const int laid = SegmentsLaid();
    const bool wasRunning = BallRunning();
    Frame frame;
    const long before = bench::Allocations();
    const Clock::time_point start = Clock::now();
    world.Step();
    const Clock::time_point end = Clock::now();
    frame.allocations = bench::Allocations() - before;
    frame.seconds = std::chrono::duration<double>(end - start).count();
    if (world.SceneLoadCount() != loads || GameManager::Instance(world) == nullptr) return frame;
    const int newSegments = SegmentsLaid() - laid;
    if (newSegments == 1) {
      frame.kind = FrameKind::Laying;
    } else if (newSegments == 0 && wasRunning && BallRunning()) {
      frame.kind = FrameKind::Running;
    }
    return frame;
  }

  Frame StepUntil(FrameKind kind) {
    for (;;) {
      const Frame frame = Step();
      if (frame.kind == kind) return frame;
    }
  }

  quintara::AutoplayBot bot{{.mode = quintara::GameMode::Simple}};
  engine::World world{{.seed = 1, .fixedStep = STEP}};

 private:
  int SegmentsLaid() {
    const GameManager* gm = GameManager::Instance(world);
    return gm != nullptr ? gm->SegmentsLaid() : 0;
  }
  bool BallRunning() {
    const GameManager* gm = GameManager::Instance(world);
    const quintara::PlayerController* ball = gm != nullptr ? gm->playerController.Get() : nullptr;
    return ball != nullptr && ball->isRunning;
  }
};

// Times of single frames, for their median and worst; room is made before the timed loop.
class FrameTimes {
 public:
  explicit FrameTimes(const benchmark::State& state) { seconds_.reserve(static_cast<size_t>(state.max_iterations)); }
  void Add(double seconds) { seconds_.push_back(seconds); }
  void Report(benchmark::State& state) {
    if (seconds_.empty()) return;
    auto middle = seconds_.begin() + static_cast<std::ptrdiff_t>(seconds_.size() / 2);
    std::nth_element(seconds_.begin(), middle, seconds_.end());
    state.counters["frame p50 us"] = *middle * 1e6;
    state.counters["frame max us"] = *std::max_element(seconds_.begin(), seconds_.end()) * 1e6;
  }

 private:
  std::vector<double> seconds_;
};

// Steps until a frame of the given kind and times that frame alone, with its allocations.
void TimeFramesOf(benchmark::State& state, FrameKind kind) {
  PlayedMain game;
  game.WarmUp();
  FrameTimes times(state);
  long frameAllocations = 0;
  for (auto _ : state) {
    const Frame frame = game.StepUntil(kind);
    state.SetIterationTime(frame.seconds);
    times.Add(frame.seconds);
    frameAllocations += frame.allocations;
  }
  times.Report(state);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
  state.counters["objects"] = static_cast<double>(game.world.ObjectCount());
  state.counters["falls"] = game.bot.Falls();
}

void BM_RunningFrame(benchmark::State& state) { TimeFramesOf(state, FrameKind::Running); }
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(10)->ReportAggregatesOnly(true);

void BM_LayingFrame(benchmark::State& state) { TimeFramesOf(state, FrameKind::Laying); }
BENCHMARK(BM_LayingFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Reloading "Main" in the middle of a run: the old scene goes, the new one is built and its first
// frame lays the starting path.
void BM_ReloadMain(benchmark::State& state) {
  PlayedMain game;
  game.WarmUp();
  for (auto _ : state) {
    game.world.LoadSceneNow(quintara::scene::MAIN);
    game.world.Step();
  }
  state.counters["objects"] = static_cast<double>(game.world.ObjectCount());
}
BENCHMARK(BM_ReloadMain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
