// Handles across frames and worlds: object, component and routine handles name nothing once their
// world has gone, even when a new world takes the old one's place; routine frames outlive it safely.
#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "tests/support/recorder.h"

namespace engine {
namespace {

class Looper : public ComponentOf<Looper> {
 public:
  Routine Forever() {
    for (;;) co_await NextFrame{};
  }
  Routine Later() { co_await NextFrame{}; }
  Routine* keep = nullptr;  // filled inside a frame with a routine never started
  void Update() override {
    if (keep != nullptr && !keep->IsValid()) *keep = Later();
  }
};

TEST(WorldHandles, HandlesIntoAnEndedWorldNeverResolveEvenWhenAnotherTakesItsPlace) {
  std::optional<World> world;
  world.emplace(testing::TestWorld());
  World* address = &*world;
  GameObject& o = world->CreateObject("o");
  Looper& looper = o.AddComponent<Looper>();
  const ObjectRef objectRef(&o);
  const Ref<Looper> componentRef(&looper);
  RoutineHandle routine = looper.StartRoutine(looper.Forever());
  ASSERT_TRUE(objectRef && componentRef && routine.IsRunning());

  world.reset();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(routine.IsRunning());
  routine.Stop();  // safe on a handle whose world has gone

  world.emplace(testing::TestWorld());
  ASSERT_EQ(&*world, address) << "the test needs the new world at the old address";
  GameObject& other = world->CreateObject("other");  // most likely the same slot as before
  Looper& otherLooper = other.AddComponent<Looper>();
  RoutineHandle otherRoutine = otherLooper.StartRoutine(otherLooper.Forever());
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(routine.IsRunning());
  routine.Stop();
  EXPECT_TRUE(otherRoutine.IsRunning());
}

// A routine made from the world's frame pool and kept past the world's end is freed into a pool
// that still exists (the sanitizer build sees a bad free).
TEST(WorldHandles, ARoutineMadeInAFrameMayOutliveItsWorld) {
  Routine survivor;
  {
    World world(testing::TestWorld());
    world.CreateObject("o").AddComponent<Looper>().keep = &survivor;
    world.Step();
  }
  EXPECT_TRUE(survivor.IsValid());
  survivor = Routine();
}

}  // namespace
}  // namespace engine
