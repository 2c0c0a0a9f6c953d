// Callbacks that change the world under the walk that raised them: re-parenting, destroying,
// loading scenes and making objects from disable, destroy and create callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/recorder.h"

namespace engine {
namespace {
using testing::Journal;
using testing::Recorder;

// Runs a piece of work from one of its callbacks.
class Hook : public ComponentOf<Hook> {
 public:
  std::function<void(Hook&)> onCreate, onDisable, onDestroy;
  void OnCreate() override {
    if (onCreate) onCreate(*this);
  }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// A pooled piece puts itself back into its pool when it is switched off or goes, as pools do; the
// pool must not keep a child that is freed (the sanitizer build sees the read).
TEST(ReentrantCallbacks, AnObjectReparentingItselfAsItIsDestroyedLeavesNoChildBehind) {
  for (bool fromDestroy : {false, true}) {
    SCOPED_TRACE(fromDestroy);
    World world(testing::TestWorld());
    GameObject& pool = world.CreateObject("pool");
    GameObject& holder = world.CreateObject("holder");
    GameObject& piece = world.CreateObject("piece", &holder);
    auto back = [&pool](Hook& self) { self.GetTransform().SetParent(&pool); };
    Hook& hook = piece.AddComponent<Hook>();
    (fromDestroy ? hook.onDestroy : hook.onDisable) = back;
    world.DestroyImmediate(&holder);
    world.Step();
    EXPECT_EQ(pool.transform.ChildCount(), 0);
    for (GameObject* child : pool.transform.Children()) EXPECT_FALSE(child->IsDestroyed());
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_TRUE(world.Validate());
  }
}

TEST(ReentrantCallbacks, ASiblingThatDestroysItselfOnDisableDoesNotShieldTheNextOne) {
  Journal j;
  World world(testing::TestWorld());
  GameObject& parent = world.CreateObject("parent");
  GameObject& first = world.CreateObject("first", &parent);
  first.AddComponent<Hook>().onDisable = [](Hook& self) { self.GetWorld().DestroyImmediate(&self.Object()); };
  GameObject& second = world.CreateObject("second", &parent);
  Recorder& r = second.AddComponent<Recorder>();
  r.journal = &j;
  r.label = "second";
  world.Step();
  j.clear();
  parent.SetActive(false);
  world.Step();
  EXPECT_FALSE(second.ActiveInHierarchy());
  EXPECT_EQ(world.Find("second"), nullptr);
  EXPECT_EQ(j, (Journal{"second:disable"}));
  EXPECT_TRUE(world.Validate());
}

// A boot scene whose first component moves straight on to the next scene, from its create callback,
// during the start-up load (the sanitizer build sees the read of the boot scene's freed objects).
TEST(ReentrantCallbacks, LoadSceneNowFromACreateCallbackOfAStartUpLoadLoadsAfterIt) {
  World world(testing::TestWorld());
  world.RegisterScene("Boot", [](World& w) {
    w.CreateObject("boot").AddComponent<Hook>().onCreate = [](Hook& self) { self.GetWorld().LoadSceneNow("Main"); };
    w.CreateObject("after boot").AddComponent<Hook>();
  });
  world.RegisterScene("Main", [](World& w) { w.CreateObject("ground"); });
  LogCapture log;
  world.LoadSceneNow("Boot");
  world.Step();
  EXPECT_EQ(world.ActiveSceneName(), "Main");
  EXPECT_NE(world.Find("ground"), nullptr);
  EXPECT_EQ(world.Find("boot"), nullptr);
  EXPECT_TRUE(world.Validate());
  EXPECT_EQ(log.ErrorCount(), 1);
}

// One live instance across loads: the copy a reload brings removes itself at the end of the frame.
class FrameEndKeeper : public ComponentOf<FrameEndKeeper> {
 public:
  static inline int live = 0;
  Journal* journal = nullptr;
  bool duplicate = false;
  void OnCreate() override {
    if (live > 0) {
      duplicate = true;
      GetWorld().Destroy(&Object());
      return;
    }
    ++live;
    GetWorld().SurviveLoads(&Object());
  }
  void OnDestroy() override {
    if (!duplicate) --live;
  }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void Note(const char* what) { journal->push_back(std::string(duplicate ? "copy:" : "keeper:") + what); }
};

TEST(ReentrantCallbacks, AnObjectQueuedForDestructionGetsNoMoreFrameCallbacks) {
  Journal j;
  World world(testing::TestWorld());
  world.RegisterScene("Main", [&j](World& w) { w.CreateObject("keeper").AddComponent<FrameEndKeeper>().journal = &j; });
  world.LoadSceneNow("Main");
  world.Step();
  world.LoadScene("Main");
  world.Step();  // the copy is made at the end of this frame and queues itself
  j.clear();
  world.Step();
  EXPECT_EQ(j, (Journal{"keeper:update", "keeper:late"}));
  std::vector<FrameEndKeeper*> keepers;
  world.FindComponents(keepers);
  EXPECT_EQ(keepers.size(), 1u);
  EXPECT_TRUE(world.Validate());
}

// Counts its live instances, so a leak shows in any build (and in the sanitizer's leak report).
class Counted : public ComponentOf<Counted> {
 public:
  static inline int live = 0;
  Counted() { ++live; }
  Counted(const Counted& other) : ComponentOf(other) { ++live; }
  ~Counted() override { --live; }
};

TEST(ReentrantCallbacks, ObjectsMadeWhileTheWorldIsTornDownAreFreedWithIt) {
  {
    World world(testing::TestWorld());
    world.CreateObject("leaves a trace").AddComponent<Hook>().onDestroy = [](Hook& self) {
      GameObject& trace = self.GetWorld().CreateObject("trace");
      trace.AddComponent<Counted>();
      trace.AddComponent<Hook>().onDestroy = [](Hook& again) {
        again.GetWorld().CreateObject("late").AddComponent<Counted>();
      };
    };
  }
  EXPECT_EQ(Counted::live, 0);
}

}  // namespace
}  // namespace engine
