// Collision world costs per frame on a path of 150 planes: a ground ray, a contact update, a whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/allocations.h"
#include "engine/physics/collision_world.h"

namespace {

using engine::CollisionWorld;
using engine::Quat;
using engine::Vec3;
using engine::VolumeDesc;
using engine::VolumeId;
using engine::VolumeShape;

const Quat IDENTITY = glm::identity<Quat>();
const Quat ALONG_Z = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
const Vec3 ONE{1.0f};
const Vec3 DOWN{0.0f, -1.0f, 0.0f};
const Vec3 ABOVE_PLANE{0.0f, 1.0f, 0.0f};  // from a plane's centre to the ball's rolling on it
constexpr int PLANE_COUNT = 150;
constexpr int RUN_LENGTH = 5;
constexpr int MOVED_PLANES = 20;
constexpr size_t SWINGING_BRIDGE = 12;  // the first of three planes that swing all the time
constexpr float BALL_STEP = 0.1f;       // per frame, along the path's centre line
// Frames run after the path is built, as in a scene that has started: the static volumes settle
// into the broadphase's static tree, which is then rebuilt.
constexpr int SETTLING_FRAMES = 3;

struct Plane {
  VolumeId id;
  Vec3 position;
  Quat rotation;
};

// The path: planes 4 x 1 x 2 with their tops at y = 0, in runs of five that turn alternately along
// +x and +z like a staircase seen from above, a gem over every third plane and the ball at its start.
class PathField {
 public:
  PathField() {
    Vec3 cursor{0.0f};
    for (int i = 0; i < PLANE_COUNT; ++i) {
      const bool alongX = (i / RUN_LENGTH) % 2 == 0;
      const Vec3 forward = alongX ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
      Plane plane{{}, cursor + forward * 2.0f + Vec3(0.0f, -0.5f, 0.0f), alongX ? IDENTITY : ALONG_Z};
      plane.id = world.Add({.halfExtents = {2.0f, 0.5f, 1.0f}, .userData = static_cast<uint64_t>(i + 1)},
                           plane.position, plane.rotation, ONE);
      planes.push_back(plane);
      if (i % 3 == 0) {
        world.Add({.shape = VolumeShape::Sphere, .radius = 0.3f, .isTrigger = true}, plane.position + ABOVE_PLANE,
                  IDENTITY, ONE);
      }
      cursor += forward * 4.0f;
      centreLine.push_back(plane.position + ABOVE_PLANE);
    }
    ball = world.Add({.shape = VolumeShape::Sphere, .radius = 0.5f, .isMoving = true}, centreLine[0], IDENTITY, ONE);
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) world.UpdateContacts();
  }

  // How many planes the ball has passed after `frame` frames; it rolls round and round.
  static float Progress(long frame) {
    return std::fmod(static_cast<float>(frame) * BALL_STEP / 4.0f, static_cast<float>(PLANE_COUNT - 1));
  }
  static size_t PlaneUnder(long frame) { return static_cast<size_t>(Progress(frame)); }
  // The ball's centre, along the line through the planes' centres.
  Vec3 BallAt(long frame) const {
    const size_t i = PlaneUnder(frame);
    return glm::mix(centreLine[i], centreLine[i + 1], Progress(frame) - static_cast<float>(i));
  }

  // Planes from `first` on bob like bridges swinging into place.
  void SwingPlanes(long frame, size_t first, int count) {
    for (int k = 0; k < count; ++k) {
      const size_t index = (first + static_cast<size_t>(k)) % planes.size();
      const Plane& p = planes[index];
      const float bob = 0.05f * std::sin(0.2f * static_cast<float>(frame) + static_cast<float>(index));
      world.SetTransform(p.id, p.position + Vec3(0.0f, bob, 0.0f), p.rotation, ONE);
    }
  }

  CollisionWorld world;
  std::vector<Plane> planes;
  std::vector<Vec3> centreLine;  // where the ball rolls, 0.5 above the planes' tops
  VolumeId ball;
};

// The ball's ground check: straight down from its centre onto the plane under it.
void BM_RayCastDown(benchmark::State& state) {
  PathField field;
  std::vector<Vec3> origins;
  for (const Plane& p : field.planes) {
    const Vec3 along = p.rotation * Vec3(1.0f, 0.0f, 0.0f);
    for (const float offset : {-1.5f, 0.0f, 1.5f}) origins.push_back(p.position + ABOVE_PLANE + along * offset);
  }
  field.world.RayCast(origins[0], DOWN, 2.0f);  // Bullet sizes its traversal stack on the first ray
  size_t i = 0;
  long hits = 0;
  {
    bench::AllocationsPerIteration counter(state);
    for (auto _ : state) {
      auto hit = field.world.RayCast(origins[i], DOWN, 2.0f);
      hits += hit.has_value();
      benchmark::DoNotOptimize(hit);
      i = i + 1 == origins.size() ? 0 : i + 1;
    }
  }
  state.counters["hit ratio"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RayCastDown);

// A frame's contact update after the ball and the 20 planes ahead of it moved (the moves included).
// As the ball advances, a plane starts swinging and another stops every 40 frames.
void BM_UpdateContacts(benchmark::State& state) {
  PathField field;
  long frame = 0;
  long began = 0;
  {
    bench::AllocationsPerIteration counter(state);
    for (auto _ : state) {
      ++frame;
      field.world.SetTransform(field.ball, field.BallAt(frame), IDENTITY, ONE);
      field.SwingPlanes(frame, field.PlaneUnder(frame), MOVED_PLANES);
      began += static_cast<long>(field.world.UpdateContacts().size());
    }
  }
  state.counters["contacts begun"] = benchmark::Counter(static_cast<double>(began), benchmark::Counter::kAvgIterations);
  state.counters["pairs"] = static_cast<double>(field.world.PairCount());
}
BENCHMARK(BM_UpdateContacts);

// A steady frame: the ball and three bridges move, contacts are updated, two rays are cast. Run for
// one lap of the path first so that every pool and array has reached its size.
void BM_SteadyFrame(benchmark::State& state) {
  PathField field;
  const long lap = static_cast<long>(4.0f * (PLANE_COUNT - 1) / BALL_STEP);
  auto frame = [&](long n) {
    const Vec3 ballAt = field.BallAt(n);
    field.world.SetTransform(field.ball, ballAt, IDENTITY, ONE);
    field.SwingPlanes(n, SWINGING_BRIDGE, 3);
    benchmark::DoNotOptimize(field.world.UpdateContacts());
    benchmark::DoNotOptimize(field.world.RayCast(ballAt, DOWN, 2.0f));
    benchmark::DoNotOptimize(field.world.RayCast(ballAt, field.BallAt(n + 10) - ballAt, 1.0f));
  };
  long n = 0;
  for (; n < lap; ++n) frame(n);
  bench::AllocationsPerIteration counter(state);
  for (auto _ : state) frame(n++);
}
BENCHMARK(BM_SteadyFrame);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
