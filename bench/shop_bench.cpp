// Character screen costs, logic only and headless: a frame of the carousel at rest (the current
// character spinning, the panel refreshed), a frame of a swipe and of the snap after it, with their
// allocations, and opening the screen from "Main".
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/allocations.h"
#include "engine/core/world.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/scenes.h"
#include "game/scenes/shop_scene.h"

namespace {

// The pointer swept left and right across the screen, one step a frame, released at each end.
class Sweep final : public engine::InputSource {
 public:
  static constexpr int STEPS = 12;
  void Sample(engine::InputState& state, engine::World& /*world*/) override {
    const int phase = frame_++ % (STEPS + 2);
    state.pointerDown = phase == 0;
    state.pointerUp = phase == STEPS + 1;
    state.pointerHeld = phase <= STEPS;
    const float step = direction_ * 40.0f * static_cast<float>(phase);
    state.pointerPosition = {360.0f + (direction_ > 0 ? -240.0f : 240.0f) + step, 640.0f};
    if (state.pointerUp) direction_ = -direction_;
  }

 private:
  int frame_ = 0;
  float direction_ = 1.0f;
};

struct Shop {
  engine::World world{engine::WorldDesc{.seed = 1, .fixedStep = 1.0f / 60.0f}};
  Shop() {
    engine::log::SetQuiet(true);
    quintara::scene::RegisterScenes(world);
    world.LoadSceneNow(quintara::scene::SHOP);
    for (int i = 0; i < 120; ++i) world.Step();
  }
};

void TimedFrames(benchmark::State& state, Shop& shop) {
  bench::AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    shop.world.Step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_ShopFrameAtRest(benchmark::State& state) {
  Shop shop;
  TimedFrames(state, shop);
}
BENCHMARK(BM_ShopFrameAtRest)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Swipes, snaps, spins stopped, reset turns and restarted: the carousel's busiest frames.
void BM_ShopFrameSwiping(benchmark::State& state) {
  Shop shop;
  Sweep sweep;
  shop.world.GetInput().AddSource(&sweep);
  for (int i = 0; i < 10 * (Sweep::STEPS + 2); ++i) shop.world.Step();  // routine frames pooled
  TimedFrames(state, shop);
  shop.world.GetInput().RemoveSource(&sweep);
}
BENCHMARK(BM_ShopFrameSwiping)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// From "Main" to the character screen and its first frame (the carousel laid out), and back.
void BM_OpenShop(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) {
    shop.world.LoadSceneNow(quintara::scene::MAIN);
    shop.world.Step();
    const auto start = std::chrono::steady_clock::now();
    shop.world.LoadSceneNow(quintara::scene::SHOP);
    shop.world.Step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["objects"] = static_cast<double>(shop.world.ObjectCount());
}
BENCHMARK(BM_OpenShop)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
