// Game costs, logic only and headless: the "Main" scene played by the autoplay bot. A running
// frame that lays no segment (with its screens, and without them for the UI's share), a tap's
// frame, a frame that lays one, and a reload of the scene.
#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "bench/support/played_main.h"
#include "game/core/game_manager.h"
#include "game/scenes/main_scene.h"

namespace {

using bench::FrameKind;
using bench::PlayedMain;

// The ball rolling, bridges swinging or not.
void BM_RunningFrame(benchmark::State& state) {
  bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Quiet) | PlayedMain::Bit(FrameKind::Swing));
}
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(10)->ReportAggregatesOnly(true);

// The same frames with the canvas switched off: the difference of the medians is what the screens
// (header texts, animators, UI input) add to a frame of play.
void BM_RunningFrameWithoutScreens(benchmark::State& state) {
  bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Quiet) | PlayedMain::Bit(FrameKind::Swing), 0, false);
}
BENCHMARK(BM_RunningFrameWithoutScreens)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The frame of a tap, with the menus built: the UI hit-tests the pointer before the game sees it,
// and every bridge of the path starts its swing.
void BM_TapFrame(benchmark::State& state) { bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Tap)); }
BENCHMARK(BM_TapFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LayingFrame(benchmark::State& state) { bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Laying)); }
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
