// Key-value store costs per frame (a read, a write to an existing key, a flush of one change) and
// at launch (opening and closing a store of the game's size: lock, check, read).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/support/allocations.h"
#include "engine/store/key_value_store.h"

namespace {

// A store file like the game's: a few dozen keys, in a temporary folder removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    store = engine::KeyValueStore::Open(Path());
    for (int i = 0; i < 40; ++i) store->SetInt("KEY_" + std::to_string(i), i);
    store->SetInt("HIGHSCORE", 1200);
    store->SetInt("GEMS", 35);
    store->SetString("PLAYER_NAME", "小球滚滚");
    store->Flush();
  }
  ~BenchStore() {
    store.reset();
    std::filesystem::remove_all(folder_);
  }

  std::string Path() const { return (folder_ / "store.db").string(); }

  std::unique_ptr<engine::KeyValueStore> store;

 private:
  std::filesystem::path folder_;
};

void BM_GetIntHit(benchmark::State& state) {
  BenchStore bench;
  bench::AllocationsPerIteration counter(state);
  for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt("HIGHSCORE"));
}
BENCHMARK(BM_GetIntHit);

void BM_SetIntExistingKey(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  bench::AllocationsPerIteration counter(state);
  for (auto _ : state) bench.store->SetInt("GEMS", ++value);
}
BENCHMARK(BM_SetIntExistingKey);

void BM_FlushIfDueClean(benchmark::State& state) {
  BenchStore bench;
  double now = 0.0;
  bench::AllocationsPerIteration counter(state);
  for (auto _ : state) bench.store->FlushIfDue(now += 1.0);
}
BENCHMARK(BM_FlushIfDueClean);

void BM_FlushOneChangedKey(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  bench::AllocationsPerIteration counter(state);
  for (auto _ : state) {
    bench.store->SetInt("GEMS", ++value);
    bench.store->Flush();
  }
}
BENCHMARK(BM_FlushOneChangedKey)->Unit(benchmark::kMicrosecond);

void BM_OpenExistingStore(benchmark::State& state) {
  BenchStore bench;
  bench.store.reset();
  for (auto _ : state) benchmark::DoNotOptimize(engine::KeyValueStore::Open(bench.Path()));
}
BENCHMARK(BM_OpenExistingStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
