// Engine costs with no game code: a headless frame of a path-like scene, a ray cast, resuming
// routines, copying a template, and raising an event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast.h"
#include "engine/physics/volume.h"
#include "engine/render/mesh_renderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::World;

constexpr float STEP = 1.0f / 60.0f;
const Vec3 DOWN{0.0f, -1.0f, 0.0f};

// ---------------------------------------------------------------------------------------------
// The frame's scene: 15 segments of 10 pieces (150 static boxes 4 x 0.5 x 2, tops at y = 0) in
// runs that turn between +x and +z like a staircase; 20 of the pieces are bridges that turn every
// frame. A ball rolls along the centre line and casts down twice a frame. 20 more components
// update, 10 routines wait for the next frame in a loop. 200 objects in all.

constexpr int SEGMENTS = 15;
constexpr int PIECES_PER_SEGMENT = 10;
constexpr int PIECES = SEGMENTS * PIECES_PER_SEGMENT;
constexpr int UPDATERS = 20;
constexpr int ROUTINE_OWNERS = 10;
constexpr float PIECE_LENGTH = 4.0f;
constexpr float BALL_SPEED = 9.0f;

// A bridge swing that never ends: the object turns about y every frame, its volume with it.
class Swing final : public engine::ComponentOf<Swing> {
 public:
  float degreesPerSecond = 450.0f;  // a quarter turn in 0.2 s, as a tapped bridge
  void Update() override { GetTransform().Rotate({0, degreesPerSecond * GetWorld().GetTime().deltaTime, 0}); }
};

// Per-frame work of an ordinary component: a bob of its object.
class Bob final : public engine::ComponentOf<Bob> {
 public:
  float phase = 0.0f;
  void Update() override {
    phase += GetWorld().GetTime().deltaTime;
    GetTransform().SetLocalPosition({0, 0.1f * std::sin(phase * 3.0f), 0});
  }
};

// Keeps one routine alive that wakes every frame.
class Pulse final : public engine::ComponentOf<Pulse> {
 public:
  long beats = 0;
  void Start() override { StartRoutine(Beat()); }

 private:
  engine::Routine Beat() {
    while (true) {
      ++beats;
      co_await engine::NextFrame{};
    }
  }
};

// The ball: looks down, rolls along the centre line, looks down again; back to the start at the end.
class Roller final : public engine::ComponentOf<Roller> {
 public:
  const std::vector<Vec3>* centreLine = nullptr;
  float travelled = 0.0f;
  long hits = 0;

  void Update() override {
    engine::RaycastHit hit;
    hits += engine::Raycast(GetWorld(), GetTransform().Position(), DOWN, 2.0f, hit);
    const std::vector<Vec3>& line = *centreLine;
    travelled += BALL_SPEED * GetWorld().GetTime().deltaTime;
    float at = travelled / PIECE_LENGTH;
    if (at >= static_cast<float>(line.size() - 1)) travelled = at = 0.0f;
    const auto i = static_cast<size_t>(at);
    GetTransform().SetPosition(glm::mix(line[i], line[i + 1], at - static_cast<float>(i)));
    hits += engine::Raycast(GetWorld(), GetTransform().Position(), DOWN, 2.0f, hit);
  }
};

class PathScene {
 public:
  PathScene() {
    engine::log::SetQuiet(true);
    World::CreationScope scope(world);
    Vec3 cursor{0.0f};
    for (int s = 0; s < SEGMENTS; ++s) {
      const bool alongX = s % 2 == 0;
      const Vec3 forward = alongX ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
      GameObject& segment = world.CreateObject("Path");
      segment.transform.SetPosition(cursor + forward * (PIECE_LENGTH * 0.5f));
      segment.transform.SetEulerAngles({0, alongX ? 0.0f : 270.0f, 0});  // a yaw of 270 runs +x onto +z
      for (int p = 0; p < PIECES_PER_SEGMENT; ++p) {
        const int index = s * PIECES_PER_SEGMENT + p;
        const bool bridge = index % 15 == 5 || index % 15 == 12;
        GameObject& piece = world.CreateObject(bridge ? "Bridge" : "Plane", &segment);
        piece.transform.SetLocalPosition({PIECE_LENGTH * static_cast<float>(p), -0.25f, 0});
        piece.AddComponent<engine::BoxVolume>().size = {PIECE_LENGTH, 0.5f, 2.0f};
        if (bridge) piece.AddComponent<Swing>();
        centreLine.push_back(piece.transform.Position() + Vec3(0, 0.75f, 0));
      }
      cursor += forward * (PIECE_LENGTH * PIECES_PER_SEGMENT);
    }
    GameObject& ball = world.CreateObject("Player");
    ball.transform.SetPosition(centreLine.front());
    auto& volume = ball.AddComponent<engine::SphereVolume>();
    volume.radius = 0.5f;
    volume.isMoving = true;
    roller = &ball.AddComponent<Roller>();
    roller->centreLine = &centreLine;
    for (int i = 0; i < UPDATERS; ++i) world.CreateObject("Decor").AddComponent<Bob>();
    for (int i = 0; i < ROUTINE_OWNERS; ++i) world.CreateObject("Pulse").AddComponent<Pulse>();
    for (const char* name : {"Main Camera", "Directional Light", "Canvas", "GameController"}) world.CreateObject(name);
  }

  // One lap of the ball, so every pool, list and pair cache has reached its size.
  void WarmUp() {
    const auto frames = static_cast<int>(PIECE_LENGTH * static_cast<float>(PIECES) / (BALL_SPEED * STEP));
    for (int i = 0; i < frames; ++i) world.Step();
  }

  World world{{.seed = 1, .fixedStep = STEP}};
  std::vector<Vec3> centreLine;
  Roller* roller = nullptr;
};

// Runs f and adds the allocations it made to `count`; the benchmark's own bookkeeping between
// iterations stays out of the figure.
template <class F>
void CountAllocations(long& count, F&& f) {
  const long before = bench::Allocations();
  f();
  count += bench::Allocations() - before;
}

benchmark::Counter PerIteration(long count) {
  return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// ---------------------------------------------------------------------------------------------
// Benchmarks

// One headless frame of the scene above, after a lap of warm-up.
void BM_Frame(benchmark::State& state) {
  PathScene scene;
  scene.WarmUp();
  long frameAllocations = 0;
  const long hitsBefore = scene.roller->hits;
  for (auto _ : state) CountAllocations(frameAllocations, [&] { scene.world.Step(); });
  state.counters["allocs/frame"] = PerIteration(frameAllocations);
  state.counters["ground hits/frame"] = PerIteration(scene.roller->hits - hitsBefore);
  state.counters["objects"] = static_cast<double>(scene.world.ObjectCount());
  state.counters["volumes"] = static_cast<double>(engine::Physics(scene.world).VolumeCount());
  state.counters["routines"] = static_cast<double>(scene.world.Routines().RunningCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A ray straight down onto the path from points along it, through engine::Raycast.
void BM_Raycast(benchmark::State& state) {
  PathScene scene;
  scene.WarmUp();  // a freshly filled broadphase tree is far from balanced; frames balance it
  std::vector<Vec3> origins;
  for (const Vec3& c : scene.centreLine) {
    for (const float side : {-0.6f, 0.0f, 0.6f}) origins.push_back(c + Vec3(side, 0, side));
  }
  size_t i = 0;
  long hits = 0;
  long rayAllocations = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    CountAllocations(rayAllocations, [&] { hits += engine::Raycast(scene.world, origins[i], DOWN, 2.0f, hit); });
    benchmark::DoNotOptimize(hit);
    i = i + 1 == origins.size() ? 0 : i + 1;
  }
  state.counters["allocs/ray"] = PerIteration(rayAllocations);
  state.counters["hit ratio"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
  state.counters["volumes"] = static_cast<double>(engine::Physics(scene.world).VolumeCount());
}
BENCHMARK(BM_Raycast)->Repetitions(5)->ReportAggregatesOnly(true);

// Resuming routines that wait for the next frame: time advances, the scheduler resumes them all.
constexpr int RESUMED_ROUTINES = 1000;

engine::Routine Tick(long& ticks) {
  while (true) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

class RoutineOwner final : public engine::ComponentOf<RoutineOwner> {};

void BM_ResumeRoutines(benchmark::State& state) {
  World world({.seed = 1, .fixedStep = STEP});
  auto& owner = world.CreateObject("Owner").AddComponent<RoutineOwner>();
  long ticks = 0;
  for (int i = 0; i < RESUMED_ROUTINES; ++i) owner.StartRoutine(Tick(ticks));
  for (int i = 0; i < 10; ++i) world.Step();
  long frameAllocations = 0;
  for (auto _ : state) {
    CountAllocations(frameAllocations, [&] {
      world.GetTime().Advance(STEP);
      world.Routines().ResumeDue();
    });
  }
  state.counters["allocs/frame"] = PerIteration(frameAllocations);
  state.counters["per routine"] =
      benchmark::Counter(static_cast<double>(RESUMED_ROUTINES),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["running"] = static_cast<double>(world.Routines().RunningCount());
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_ResumeRoutines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Copying a template of 10 objects (a root and 9 children), each with a box volume and a renderer,
// as a path segment is laid; and destroying the copy at the end of a frame, as an old one goes.
class TemplateScene {
 public:
  TemplateScene() {
    engine::log::SetQuiet(true);
    GameObject& root = world.CreateTemplate("Segment");
    Dress(root);
    for (int i = 1; i < 10; ++i) {
      GameObject& child = world.CreateObject("Plane", &root);
      child.transform.SetLocalPosition({4.0f * static_cast<float>(i), -0.25f, 0});
      Dress(child);
    }
    segment = &root;
  }

  // Copies go one after another along the path, round and round.
  static Vec3 NextPlace(int n) { return {40.0f * static_cast<float>(n % 100), 0, 0}; }

  World world{{.seed = 1, .fixedStep = STEP}};
  GameObject* segment = nullptr;

 private:
  static void Dress(GameObject& o) {
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.size = {4.0f, 0.5f, 2.0f};
    renderer.SetSharedMaterial(material);
    o.AddComponent<engine::BoxVolume>().size = {4.0f, 0.5f, 2.0f};
  }
  static inline const engine::MaterialPtr material = std::make_shared<engine::Material>("Plane");
};

void BM_InstantiateTemplate(benchmark::State& state) {
  TemplateScene scene;
  int n = 0;
  long copyAllocations = 0;
  for (auto _ : state) {
    GameObject* copy = nullptr;
    const auto start = std::chrono::steady_clock::now();
    CountAllocations(copyAllocations, [&] {
      copy = &scene.world.Instantiate(*scene.segment, scene.NextPlace(n++), engine::Quat(1, 0, 0, 0));
    });
    state.SetIterationTime(Seconds(start, std::chrono::steady_clock::now()));
    scene.world.Destroy(copy);
    scene.world.Step();
  }
  state.counters["allocs/copy"] = PerIteration(copyAllocations);
}
BENCHMARK(BM_InstantiateTemplate)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Destroy of a copy and the frame whose end frees it (the frame has nothing else to do).
void BM_DestroyCopy(benchmark::State& state) {
  TemplateScene scene;
  int n = 0;
  for (auto _ : state) {
    GameObject& copy = scene.world.Instantiate(*scene.segment, scene.NextPlace(n++), engine::Quat(1, 0, 0, 0));
    const auto start = std::chrono::steady_clock::now();
    scene.world.Destroy(&copy);
    scene.world.Step();
    state.SetIterationTime(Seconds(start, std::chrono::steady_clock::now()));
  }
}
BENCHMARK(BM_DestroyCopy)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);

// A raise reaching 8 subscribers whose captures are too big to sit inside the handler (the common
// case of a component and a few fields), as the game's events reach theirs.
void BM_RaiseEvent(benchmark::State& state) {
  engine::Event<int> event("bench handler");
  std::vector<engine::Connection> connections;
  std::array<long, 8> sums{};
  for (long& sum : sums) {
    connections.push_back(event.Add([&sum, scale = 2L, offset = 1L, spare = &sums](int v) {
      sum += v * scale + offset + static_cast<long>(spare->size());
    }));
  }
  long raiseAllocations = 0;
  int v = 0;
  for (auto _ : state) CountAllocations(raiseAllocations, [&] { event.Raise(++v); });
  benchmark::DoNotOptimize(sums);
  state.counters["allocs/raise"] = PerIteration(raiseAllocations);
}
BENCHMARK(BM_RaiseEvent)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
