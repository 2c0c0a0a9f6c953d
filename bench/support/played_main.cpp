// Driving "Main" headless for the benchmarks, and the frames' times.
#include "bench/support/played_main.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/ui/ui_input.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/scenes.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using quintara::GameManager;

constexpr float STEP = 1.0f / 60.0f;
constexpr double WARM_UP_SECONDS = 60.0;  // of game time

// Zero when the scene has no game manager. Step reads it before and after a frame and works from
// the difference, so 41 then 42 means one segment laid.
int SegmentsLaid(engine::World& world) {
  const GameManager* gm = GameManager::Instance(world);
  return gm != nullptr ? gm->SegmentsLaid() : 0;
}

// Null when there is no game manager or its controller reference is empty. The two helpers below
// then answer false.
const quintara::PlayerController* Ball(engine::World& world) {
  const GameManager* gm = GameManager::Instance(world);
  return gm != nullptr ? gm->playerController.Get() : nullptr;
}
bool BallRunning(engine::World& world) { return Ball(world) != nullptr && Ball(world)->isRunning; }
// The ball's fall check is off from a tap until the last bridge has swung into place.
bool BridgesSwinging(engine::World& world) { return Ball(world) != nullptr && Ball(world)->disableCheckGameOver; }

// What the header's labels show.
struct Shown {
  int score = 0;
  int best = 0;
  int gems = 0;
  bool operator==(const Shown&) const = default;
};
Shown ShownInHeader(engine::World& world) {
  Shown shown;
  if (const quintara::ScoreManager* score = quintara::ScoreManager::Instance(world)) {
    shown.score = score->Score();
    shown.best = score->HighScore();
  }
  if (const quintara::GemManager* wallet = quintara::GemManager::Instance(world)) shown.gems = wallet->CollectedGems();
  return shown;
}

}  // namespace

// The builder captures both settings by value because it runs again at every load of the scene,
// long after these arguments are gone.
PlayedMain::PlayedMain(int liveSegments, bool screens) : world({.seed = 1, .fixedStep = STEP}), screens_(screens) {
  engine::log::SetQuiet(true);
  quintara::scene::RegisterScenes(world);
  if (liveSegments > 0 || !screens) {
    world.RegisterScene(quintara::scene::MAIN, [liveSegments, screens](engine::World& w) {
      quintara::scene::BuildMainScene(w);
      engine::GameObject* controller = w.FindWithTag("GameController");
      GameManager* gm = controller != nullptr ? controller->GetComponent<GameManager>() : nullptr;
      // The path keeps its first segment and `initialPath` more laid: one leaves as one is laid.
      if (gm != nullptr && liveSegments > 0) gm->initialPath = liveSegments - 1;
      // Removed at once, inside the builder, so no frame ever runs with the canvas present.
      if (!screens) w.DestroyImmediate(w.Find("Canvas"));
    });
  }
  world.GetInput().AddSource(&bot);
  world.SetUiInputHandler(engine::UiInput{});
  world.LoadSceneNow(quintara::scene::MAIN);
}

void PlayedMain::WarmUp() {
  const double end = world.GetTime().time + WARM_UP_SECONDS;
  while (world.GetTime().time < end) world.Step();
}

void PlayedMain::DriveWithoutScreens() {
  GameManager* gm = GameManager::Instance(world);
  // A running ball needs no help, so everything below deals with the wait before a run or the time
  // after a fall.
  if (gm == nullptr || gm->playerController.Get() == nullptr || BallRunning(world)) return;
  // A changed load count means the restart asked for earlier has happened, so the next run may be
  // started.
  if (sceneLoad_ != world.SceneLoadCount()) {
    sceneLoad_ = world.SceneLoadCount();
    restarting_ = false;
  }
  // The old scene can stay up for several frames after RestartGame. Without this flag each of them
  // would ask for another restart.
  if (restarting_) return;
  if (gm->gameOverCount == 0) {
    gm->StartGame(static_cast<int>(quintara::GameMode::Simple));
  } else {
    gm->RestartGame(0.2f);  // no video here, so the fall was a game over
    restarting_ = true;
  }
}

// The state is read before and after world.Step and the frame is classed by comparing the two.
// Only world.Step lies between the clock readings and the allocation counts, so starting runs and
// reading labels cost the frame nothing.
Frame PlayedMain::Step() {
  if (!screens_) DriveWithoutScreens();
  const int loads = world.SceneLoadCount();
  const int laid = SegmentsLaid(world);
  const bool wasRunning = BallRunning(world);
  const bool wasSwinging = BridgesSwinging(world);
  const Shown shown = ShownInHeader(world);
  Frame frame;
  const long before = Allocations();
  const Clock::time_point start = Clock::now();
  world.Step();
  const Clock::time_point end = Clock::now();
  frame.allocations = Allocations() - before;
  frame.seconds = std::chrono::duration<double>(end - start).count();
  frame.labelsChanged = !(ShownInHeader(world) == shown);
  // A new scene begins its own count of segments, so the difference would mean nothing. The frame
  // stays Other but keeps its time and allocations.
  if (world.SceneLoadCount() != loads || GameManager::Instance(world) == nullptr) return frame;
  const int newSegments = SegmentsLaid(world) - laid;
  // Either end of the frame counts, so the frame in which the last bridge settles is still a
  // Swing. A segment laid during a swing matches neither branch below and stays Other.
  const bool swinging = wasSwinging || BridgesSwinging(world);
  if (newSegments == 1 && !swinging) {
    frame.kind = FrameKind::Laying;
  } else if (newSegments == 0 && wasRunning && BallRunning(world)) {
    if (!wasSwinging && swinging) {
      frame.kind = FrameKind::Tap;
    } else {
      frame.kind = swinging ? FrameKind::Swing : FrameKind::Quiet;
    }
  }
  return frame;
}

// The loop ends only on a matching frame, so `kinds` must hold a kind that does occur. Quiet and
// Laying together are 1 | 8 = 9.
Frame PlayedMain::StepUntil(unsigned kinds) {
  for (;;) {
    const Frame frame = Step();
    if ((kinds & Bit(frame.kind)) != 0) return frame;
  }
}

int PlayedMain::LiveSegments() {
  const GameManager* gm = GameManager::Instance(world);
  return gm != nullptr ? static_cast<int>(gm->listPath.size()) : 0;
}

namespace {

// Times of single frames, for their median and worst; room is made before the timed loop.
class FrameTimes {
 public:
  explicit FrameTimes(const benchmark::State& state) { seconds_.reserve(static_cast<size_t>(state.max_iterations)); }
  void Add(double seconds) { seconds_.push_back(seconds); }
  void Report(benchmark::State& state) {
    // With no times, `middle` would be the end iterator and could not be read.
    if (seconds_.empty()) return;
    // For an even count this is the upper of the two middle values: times of 10, 11, 12 and 40
    // report a median of 12 and a worst of 40. nth_element reorders the times, so their sequence
    // is lost here.
    auto middle = seconds_.begin() + static_cast<std::ptrdiff_t>(seconds_.size() / 2);
    std::nth_element(seconds_.begin(), middle, seconds_.end());
    state.counters["frame p50 us"] = *middle * 1e6;
    state.counters["frame max us"] = *std::max_element(seconds_.begin(), seconds_.end()) * 1e6;
  }

 private:
  std::vector<double> seconds_;
};

}  // namespace

void TimeFrames(benchmark::State& state, unsigned kinds, int liveSegments, bool screens) {
  PlayedMain game(liveSegments, screens);
  game.WarmUp();
  FrameTimes times(state);
  long frameAllocations = 0;
  long steadyFrames = 0;
  long steadyAllocations = 0;
  for (auto _ : state) {
    const Frame frame = game.StepUntil(kinds);
    // The library uses this time only for benchmarks registered with UseManualTime.
    state.SetIterationTime(frame.seconds);
    times.Add(frame.seconds);
    frameAllocations += frame.allocations;
    if (!frame.labelsChanged) ++steadyFrames, steadyAllocations += frame.allocations;
  }
  times.Report(state);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
  // Divided here because kAvgIterations would divide by all iterations, not by the steady ones: 90
  // allocations over 90 steady frames out of 100 give 1.0, not 0.9.
  state.counters["allocs/frame with no label change"] =
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["live segments"] = game.LiveSegments();
  state.counters["objects"] = static_cast<double>(game.world.ObjectCount());
  state.counters["falls"] = game.bot.Falls();
}

}  // namespace bench
