// Counts every heap allocation of a benchmark binary, ours and Bullet's (which bypasses operator
// new), so the benchmarks can show that steady frames make none.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Allocations made since the program started.
long Allocations();
// Allocations the calling thread made since it started: the main thread's share where other
// threads allocate too.
long ThreadAllocations();

// Reports allocations per iteration while it lives: scope it to the timed loop, since setting a
// counter allocates.
class AllocationsPerIteration {
 public:
  explicit AllocationsPerIteration(benchmark::State& state) : state_(state), start_(Allocations()) {}
  ~AllocationsPerIteration() {
    state_.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(Allocations() - start_), benchmark::Counter::kAvgIterations);
  }
  AllocationsPerIteration(const AllocationsPerIteration&) = delete;
  AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;

 private:
  benchmark::State& state_;
  long start_;
};

// The body of a benchmark binary's main: Bullet's allocations counted too, then every benchmark.
int RunBenchmarks(int argc, char** argv);

}  // namespace bench
