// What recording a run costs a frame: the recorder's own work in a frame of "Main" played by the
// bot (its input, the step, the checksum every 60 frames), and whole frames with and without it,
// with their allocations and the bytes a frame adds to the replay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/allocations.h"
#include "bench/support/played_main.h"
#include "game/replay/replay_recorder.h"

namespace {

using Clock = std::chrono::steady_clock;

quintara::ReplayRecorderDesc Desc(float fixedStep) {
  return {.setup = {.gameVersion = "bench", .seed = 1, .fixedStep = fixedStep}};
}

// The recorder's share of a frame alone: the frame is played untimed, then its input is handed to
// the recorder again (as its sampling sees it) and the frame's end told, timed. With the range
// argument 1 the run is one without a fixed step, so every frame keeps its step too.
void BM_RecorderShareOfAFrame(benchmark::State& state) {
  bench::PlayedMain game;
  const bool unfixed = state.range(0) == 1;
  // Steps of whole ticks, as a window's clock gives them (34 ticks: 16.6 ms).
  if (unfixed) game.world.GetTime().fixedStep = static_cast<float>(34.0 / quintara::REPLAY_TICKS_PER_SECOND);
  quintara::ReplayRecorder recorder(Desc(unfixed ? 0.0f : 1.0f / 60.0f));
  recorder.Attach(game.world);
  game.WarmUp();
  long allocations = 0;
  for (auto _ : state) {
    game.Step();
    engine::InputState input = game.world.GetInput().State();
    const long allocated = bench::Allocations();
    const Clock::time_point start = Clock::now();
    recorder.Sample(input, game.world);
    recorder.AfterStep(game.world);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    allocations += bench::Allocations() - allocated;
  }
  const std::size_t bytes = recorder.Finish(game.world).size();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["replay bytes/frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecorderShareOfAFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kNanosecond)
    ->UseManualTime()
    ->Iterations(36000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Whole frames of play, recorded (range 1) or not (0): their median and allocations.
void BM_PlayedFrame(benchmark::State& state) {
  bench::PlayedMain game;
  quintara::ReplayRecorder recorder(Desc(1.0f / 60.0f));
  const bool recording = state.range(0) == 1;
  if (recording) {
    recorder.Attach(game.world);
    game.world.GetInput().AddSource(&recorder);
  }
  game.WarmUp();
  std::vector<double> seconds;
  seconds.reserve(static_cast<size_t>(state.max_iterations));
  long allocations = 0;
  for (auto _ : state) {
    const bench::Frame frame = game.Step();
    double spent = frame.seconds;
    allocations += frame.allocations;
    if (recording) {
      const long allocated = bench::Allocations();
      const Clock::time_point start = Clock::now();
      recorder.AfterStep(game.world);
      spent += std::chrono::duration<double>(Clock::now() - start).count();
      allocations += bench::Allocations() - allocated;
    }
    state.SetIterationTime(spent);
    seconds.push_back(spent);
  }
  auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  state.counters["frame p50 us"] = *middle * 1e6;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayedFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(36000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
