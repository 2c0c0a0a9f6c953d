// Frame costs against the length of the path: "Main" played headless by the autoplay bot with 11
// (the game's own), 41, 161 and 641 segments laid at a time. A frame's cost should follow the work
// it does, not the number of objects alive or waiting in the pools.
#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "bench/support/played_main.h"

namespace {

using bench::FrameKind;
using bench::PlayedMain;

void LiveSegments(benchmark::internal::Benchmark* b) {
  for (const int segments : {11, 41, 161, 641}) b->Arg(segments);
  b->Unit(benchmark::kMicrosecond)->UseManualTime();
}

// The ball rolling, nothing else going on.
void BM_QuietFrame(benchmark::State& state) {
  bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Quiet), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_QuietFrame)->Apply(LiveSegments)->Iterations(2000);

// The ball rolling while every bridge of the path swings.
void BM_SwingFrame(benchmark::State& state) {
  bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Swing), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SwingFrame)->Apply(LiveSegments)->Iterations(1000);

// A segment laid ahead as the ball leaves one behind.
void BM_LayingFrame(benchmark::State& state) {
  bench::TimeFrames(state, PlayedMain::Bit(FrameKind::Laying), static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LayingFrame)->Apply(LiveSegments)->Iterations(200);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
