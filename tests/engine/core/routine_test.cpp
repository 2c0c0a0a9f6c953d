// Routines: first step at once, waits on game and real time, stopping, owners going away.
#include <gtest/gtest.h>

#include "tests/support/recorder.h"

namespace engine {
namespace {

// Starts coroutines on a component, steps the world frame by frame and checks when their steps run
// and what ends them. StartRoutine runs a routine up to its first wait before it returns; later
// steps resume it once its wait is over. The routines report through a shared journal or a time
// written through a pointer, which the tests read between frames, while the returned handle tells
// whether a routine still runs and can stop it.
class Runner : public ComponentOf<Runner> {
 public:
  std::vector<std::string>* journal = nullptr;

  Routine Steps(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
      journal->push_back(name + std::to_string(i));
      co_await NextFrame{};
    }
    journal->push_back(name + "-end");
  }
  // Both timed waits note the unscaled time at which they end, so a game-time wait and a real-time
  // wait can be compared on one clock.
  Routine WaitGame(float seconds, double* doneAtReal) {
    co_await WaitSeconds{seconds};
    *doneAtReal = GetWorld().GetTime().unscaledTime;
  }
  Routine WaitReal(float seconds, double* doneAtReal) {
    co_await WaitRealSeconds{seconds};
    *doneAtReal = GetWorld().GetTime().unscaledTime;
  }
  Routine WaitOther(RoutineHandle other) {
    co_await other;
    journal->push_back("after-other");
  }
  Routine StopsItsOwner() {
    journal->push_back("deactivating");
    Object().SetActive(false);
    // Deactivating the owner stops this routine while its own code is still executing, so it runs
    // on to this wait and is not resumed from it.
    co_await NextFrame{};
    journal->push_back("never");
  }
};

struct RoutineTest : ::testing::Test {
  // The order of these members matters: MakeRunner uses both the journal and the world, so they
  // must be built first, and the journal must outlive the world whose components point to it.
  std::vector<std::string> j;
  World world{testing::TestWorld()};
  Runner& runner = MakeRunner();
  Runner& MakeRunner() {
    auto& r = world.CreateObject("runner").AddComponent<Runner>();
    r.journal = &j;
    return r;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  RoutineHandle h = runner.StartRoutine(runner.Steps("a", 2));
  EXPECT_EQ(j, (std::vector<std::string>{"a0"}));
  EXPECT_TRUE(h.IsRunning());
  // Two counts mean two waits: a0 is written at the start, a1 in the first frame, and a-end in the
  // second, where the routine finishes.
  Frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"a0", "a1"}));
  Frames(1);
  EXPECT_EQ(j.back(), "a-end");
  EXPECT_FALSE(h.IsRunning());
  h.Stop();  // stopping a finished handle is safe
  h.Stop();
}

TEST_F(RoutineTest, UnstartedRoutineDoesNothingUntilStarted) {
  Routine r = runner.Steps("u", 1);
  Frames(2);
  EXPECT_TRUE(j.empty());
  runner.StartRoutine(std::move(r));
  EXPECT_EQ(j, (std::vector<std::string>{"u0"}));
  Routine dropped = runner.Steps("never", 1);  // destroyed unstarted: no leak, no run
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheScaleRealTimeWaitsIgnoreIt) {
  world.GetTime().timeScale = 0.5f;
  double gameDone = -1, realDone = -1;
  runner.StartRoutine(runner.WaitGame(0.2f, &gameDone));
  runner.StartRoutine(runner.WaitReal(0.2f, &realDone));
  Frames(60);
  // At half scale 0.2 game seconds take 0.4 real ones. A wait can only end on a frame, hence the
  // tolerance of one frame; a result still at -1 would mean the wait never ended.
  EXPECT_NEAR(gameDone, 0.4, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(realDone, 0.2, 1.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, StoppedWithItsDeactivatedOrDestroyedOwner) {
  RoutineHandle h = runner.StartRoutine(runner.Steps("a", 100));
  Frames(2);
  runner.Object().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  const size_t seen = j.size();
  Frames(3);
  EXPECT_EQ(j.size(), seen);
  runner.Object().SetActive(true);
  h = runner.StartRoutine(runner.Steps("b", 100));
  // This frees the component, so runner must not be used from here on; the handle can still be
  // asked.
  world.DestroyImmediate(&runner.Object());
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsThere) {
  RoutineHandle h = runner.StartRoutine(runner.StopsItsOwner());
  // The first step ran inside StartRoutine and switched the owner off, so the handle is already
  // finished when it is returned.
  EXPECT_FALSE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(j, (std::vector<std::string>{"deactivating"}));
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndStopsByHandle) {
  RoutineHandle inner = runner.StartRoutine(runner.Steps("i", 2));
  runner.StartRoutine(runner.WaitOther(inner));
  Frames(3);
  EXPECT_EQ(j, (std::vector<std::string>{"i0", "i1", "i-end", "after-other"}));

  j.clear();
  RoutineHandle s = runner.StartRoutine(runner.Steps("s", 100));
  Frames(1);
  s.Stop();
  Frames(2);
  EXPECT_EQ(j, (std::vector<std::string>{"s0", "s1"}));
}

TEST_F(RoutineTest, DelayedCallRunsOnGameTimeAndDiesWithItsOwner) {
  int calls = 0;
  runner.Invoke([&] { ++calls; }, 0.5f);
  // At 60 frames a second the delay of 0.5 is due around frame 30: not yet after 29 frames, done
  // after 31.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  runner.Invoke([&] { ++calls; }, 0.1f);
  // The call was due after about 6 frames; the 20 that follow show it is dropped, not merely held
  // back.
  runner.Object().SetActive(false);
  Frames(20);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  LogCapture log;
  runner.Object().SetActive(false);
  RoutineHandle h = runner.StartRoutine(runner.Steps("x", 1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(log.ErrorCount(), 1);
}

// Starts routines on another component when it goes out of scope: a local of a routine does so when
// its routine is stopped, which must not upset the walk that stops it (the sanitizer build sees the
// reallocated list).
struct StartsOnTheWayOut {
  Runner* other;
  ~StartsOnTheWayOut() {
    for (int i = 0; i < 64; ++i) other->StartRoutine(other->Steps("late", 1));
  }
};

Routine HoldsALocal(Runner* other) {
  // The local lives in the coroutine's frame and the loop has no end, so its destructor runs only
  // when the routine is stopped and destroyed.
  StartsOnTheWayOut local{other};
  for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, AStoppedRoutineWhoseLocalStartsRoutinesOnItsWayOut) {
  Runner& other = world.CreateObject("other").AddComponent<Runner>();
  other.journal = &j;
  for (int i = 0; i < 4; ++i) runner.StartRoutine(HoldsALocal(&other));
  Frames(1);
  runner.StopAllRoutines();
  // Each of the 4 stopped routines starts 64 on the other component, and each of those writes
  // "late0" at once, giving 256 entries before StopAllRoutines returns. They belong to the other
  // component, so they are not stopped here and add their "late-end" in the next frames, making
  // 512.
  EXPECT_EQ(j.size(), 4u * 64u);
  Frames(2);
  EXPECT_EQ(j.size(), 2u * 4u * 64u);
  EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
