// Components' lifecycle, the frame order, destruction and scene loads.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/recorder.h"

namespace engine {
namespace {
using testing::Journal;
using testing::Recorder;

// The scope holds back the creation callbacks until this function returns, so "create" and
// "enable" already find the journal and the label. Whatever the caller sets on the returned
// recorder, such as onUpdate, comes after those two but before the first frame.
Recorder& AddRecorder(GameObject& o, Journal& j, std::string label) {
  World::CreationScope scope(o.GetWorld());
  auto& r = o.AddComponent<Recorder>();
  r.journal = &j;
  r.label = std::move(label);
  return r;
}

TEST(Lifecycle, CallbacksFollowTheFrameOrder) {
  Journal j;  // outlives the world, whose end still raises callbacks
  World world(testing::TestWorld());
  GameObject& o = world.CreateObject("o");
  {
    World::CreationScope scope(world);  // fields are set before creation callbacks, as in a scene
    AddRecorder(o, j, "a");
  }
  // Creation and enabling need no frame; "start" waits for the first one.
  EXPECT_EQ(j, (Journal{"a:create", "a:enable"}));
  world.Step();
  world.Step();
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}));
  j.clear();
  o.SetActive(false);
  world.Step();
  o.SetActive(true);
  world.Destroy(&o);  // queued: no more updates before it goes
  world.Step();
  // Disabling and enabling are reported at once, and coming back repeats neither "create" nor
  // "start". Destroying an active object disables it first.
  EXPECT_EQ(j, (Journal{"a:disable", "a:enable", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, ComponentOfAnInactiveObjectIsCreatedWhenActivated) {
  Journal j;  // outlives the world, whose end still raises callbacks
  World world(testing::TestWorld());
  GameObject& o = world.CreateObject("o");
  // Deactivated before the component is added, so even "create" is held back, and the frame below
  // leaves the journal empty.
  o.SetActive(false);
  AddRecorder(o, j, "a");
  world.Step();
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  world.Step();
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST(Lifecycle, AThrowingUpdateIsLoggedAndTheOthersRun) {
  Journal j;  // outlives the world, whose end still raises callbacks
  World world(testing::TestWorld());
  LogCapture log;
  AddRecorder(world.CreateObject("a"), j, "a").onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  AddRecorder(world.CreateObject("b"), j, "b");
  // Drops the creation entries, so that what follows is one frame alone.
  j.clear();
  world.Step();
  // Each phase runs over all objects before the next begins. The throw ends only a's Update: b
  // still updates, and a still gets its late call in the same frame.
  EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
  EXPECT_TRUE(log.Contains("Update failed: boom"));
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Lifecycle, ObjectsMadeDuringAnUpdateBeginUpdatingNextFrame) {
  Journal j;  // outlives the world, whose end still raises callbacks
  World world(testing::TestWorld());
  bool made = false;
  AddRecorder(world.CreateObject("a"), j, "a").onUpdate = [&](Recorder& self) {
    // Without this flag each frame would add another "b".
    if (made) return;
    made = true;
    AddRecorder(self.GetWorld().CreateObject("b"), j, "b");
  };
  world.Step();
  // "b" is created in the middle of a's update, but gets neither "start" nor "late" in that frame.
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:update", "b:create", "b:enable", "a:late"}));
  j.clear();
  world.Step();
  // The start phase comes before all updates, so b starts ahead of a's update although it was made
  // later.
  EXPECT_EQ(j, (Journal{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
  Journal j;
  World world(testing::TestWorld());
  GameObject& parent = world.CreateObject("parent");
  world.CreateObject("child", &parent);
  // A plain reference would dangle once the object goes; an ObjectRef turns false instead and can
  // still be asked.
  const ObjectRef parentRef(&parent);
  const ObjectRef childRef(parent.transform.Child(0));
  AddRecorder(world.CreateObject("killer"), j, "k").onUpdate = [&](Recorder& self) {
    self.GetWorld().Destroy(parentRef.Get());
    EXPECT_NE(self.GetWorld().Find("parent"), nullptr);  // still there in this frame
  };
  world.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);  // children go with their parent
  EXPECT_EQ(world.Find("child"), nullptr);

  GameObject& other = world.CreateObject("other");
  const ObjectRef otherRef(&other);
  world.DestroyImmediate(&other);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(world.Find("other"), nullptr);
}

TEST(Lifecycle, IdentitiesAreNonZeroAndNeverReused) {
  World world;
  GameObject& a = world.CreateObject("a");
  // Copied out now, because the object is gone by the time the two are compared. The second object
  // may well take the same memory, so an address could not tell them apart.
  const ObjectId first = a.Id();
  EXPECT_NE(first, 0);
  world.DestroyImmediate(&a);
  GameObject& b = world.CreateObject("b");
  EXPECT_NE(b.Id(), first);
}

TEST(Lifecycle, FindsSeeActiveSceneObjectsOnly) {
  World world;
  GameObject& tmpl = world.CreateTemplate("thing");
  tmpl.SetTag("Gem");
  // The template and this inactive object share the name and the tag with the copy made below, so
  // a search that let either through would return the wrong object.
  GameObject& hidden = world.CreateObject("thing");
  hidden.SetTag("Gem");
  hidden.SetActive(false);
  EXPECT_EQ(world.Find("thing"), nullptr);
  EXPECT_EQ(world.FindWithTag("Gem"), nullptr);
  GameObject& copy = world.Instantiate(tmpl);
  EXPECT_EQ(world.FindWithTag("Gem"), &copy);
  EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
}

// Component types as the engine's and the game's are made: an abstract base (as Graphic is), its
// concrete types, a concrete type that another derives from (as the SDK panel's does), and one
// outside ComponentOf that the lookups reach by dynamic_cast.
class Shape : public ComponentBase<Shape> {};
class Square final : public ComponentOf<Square, Shape> {};
class Circle : public ComponentOf<Circle, Shape> {};
class Ring final : public ComponentOf<Ring, Circle> {};
class Plain : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Plain>(*this); }
  uint8_t Callbacks() const override { return 0; }
};

TEST(Lifecycle, LookupsByTypeFindDerivedTypesAndNoOthers) {
  World world;
  GameObject& o = world.CreateObject("o");
  Plain& plain = o.AddComponent<Plain>();
  Ring& ring = o.AddComponent<Ring>();
  Square& square = o.AddComponent<Square>();
  EXPECT_EQ(o.GetComponent<Shape>(), &ring) << "the first of a base type";
  EXPECT_EQ(o.GetComponent<Circle>(), &ring);
  EXPECT_EQ(o.GetComponent<Ring>(), &ring);
  EXPECT_EQ(o.GetComponent<Square>(), &square);
  EXPECT_EQ(o.GetComponent<Plain>(), &plain);
  EXPECT_EQ(o.GetComponent<Component>(), &plain);
  EXPECT_EQ(ComponentCast<Square>(&ring), nullptr);
  EXPECT_EQ(ComponentCast<Circle>(&square), nullptr);
  EXPECT_EQ(ComponentCast<Ring>(static_cast<Component*>(nullptr)), nullptr);
  std::vector<Shape*> shapes;
  o.GetComponentsInChildren(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{&ring, &square}));
  EXPECT_EQ(world.FindComponent<const Circle>(), &ring);
  GameObject& other = world.CreateObject("other");
  EXPECT_EQ(other.GetComponent<Shape>(), nullptr);
}

TEST(Lifecycle, TemplatesCopyComponentsWithTheirValuesAndNeverUpdate) {
  Journal j;  // outlives the world, whose end still raises callbacks
  World world(testing::TestWorld());
  GameObject& tmpl = world.CreateTemplate("seg");
  GameObject& plane = world.CreateObject("plane", &tmpl);
  plane.transform.SetLocalPosition({4, 0, 0});
  plane.SetTag("LastPlane");
  AddRecorder(plane, j, "p");
  world.Step();
  // Nothing under a template gets callbacks, "create" included, even though the plane itself was
  // made with CreateObject.
  EXPECT_TRUE(j.empty());

  GameObject& copy = world.Instantiate(tmpl, Vec3(10, 0, 0), EulerToQuat({0, 270, 0}));
  ASSERT_EQ(copy.transform.ChildCount(), 1);
  GameObject* copiedPlane = copy.transform.Child(0);
  EXPECT_EQ(copiedPlane->Tag(), "LastPlane");
  // The plane sits at x = 4 under the root. A turn of 270 degrees about y carries +x to +z, so it
  // ends at (10, 0, 4) in the world.
  EXPECT_NEAR(copiedPlane->transform.Position().z, 4.0f, 1e-4f);
  ASSERT_NE(copiedPlane->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(copiedPlane->GetComponent<Recorder>()->label, "p");
  // The callbacks belong to the copy, and their label shows that the values were copied before
  // "create" ran.
  EXPECT_EQ(j, (Journal{"p:create", "p:enable"}));
}

TEST(Lifecycle, PauseStopsFramesAndTellsComponents) {
  Journal j;  // outlives the world, whose end still raises callbacks
  World world(testing::TestWorld());
  AddRecorder(world.CreateObject("a"), j, "a");
  world.Step();
  const double t = world.GetTime().time;
  j.clear();
  world.SetPaused(true);
  world.Step();
  // Compared exactly: a paused Step must not add even a fraction of a frame to the clock.
  EXPECT_EQ(world.GetTime().time, t);
  world.SetPaused(false);
  // Both calls come from SetPaused itself; the Step between them added no update.
  EXPECT_EQ(j, (Journal{"a:pause", "a:resume"}));
}

// A keeper that survives loads and removes a later duplicate, at once or at the end of the frame.
class Keeper : public ComponentOf<Keeper> {
 public:
  // Shared by all worlds in the process, so a test has to clear it before and after use.
  static inline Keeper* instance = nullptr;
  bool removeAtOnce = true;
  int value = 0;
  // The first keeper registers itself and is marked to survive loads. A later one finds the place
  // taken and removes its own object, leaving the first one's values alone.
  void OnCreate() override {
    if (instance != nullptr && instance != this) {
      if (removeAtOnce)
        GetWorld().DestroyImmediate(&Object());
      else
        GetWorld().Destroy(&Object());
      // Nothing of this component may be touched after an immediate destroy, as its object may be
      // gone already.
      return;
    }
    instance = this;
    GetWorld().SurviveLoads(&Object());
  }
  void OnDestroy() override {
    // A duplicate is destroyed too, and must not clear the entry of the keeper that stays.
    if (instance == this) instance = nullptr;
  }
};

TEST(Lifecycle, SurvivingObjectOutlivesSceneLoadsAndDuplicatesRemoveThemselves) {
  for (bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce);
    Keeper::instance = nullptr;
    World world(testing::TestWorld());
    int builds = 0;
    world.RegisterScene("Main", [&](World& w) {
      ++builds;
      w.CreateObject("ground");
      auto& k = w.CreateObject("keeper").AddComponent<Keeper>();
      // Creation callbacks wait while a scene is being built, so this is set before OnCreate reads
      // it, and the duplicate has not yet removed itself.
      k.removeAtOnce = atOnce;
    });
    world.LoadSceneNow("Main");
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    // A mark that a freshly built keeper, whose value is 0, would not carry.
    first->value = 7;
    // Only asks for the load; the Step below carries it out.
    world.LoadScene("Main");
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(Keeper::instance->value, 7);
    // Gives a duplicate that queued its own removal during the load a frame's end to go in.
    world.Step();
    std::vector<Keeper*> keepers;
    world.FindComponents(keepers);
    EXPECT_EQ(keepers.size(), 1u);
    std::vector<GameObject*> grounds;
    EXPECT_NE(world.Find("ground"), nullptr);
    // One ground and one keeper: the first ground went with its scene and the duplicate keeper is
    // gone.
    EXPECT_EQ(world.ObjectCount(), 2u);
  }
  Keeper::instance = nullptr;
}

TEST(Lifecycle, UnknownSceneIsLoggedAndTheOpenSceneStays) {
  World world(testing::TestWorld());
  LogCapture log;
  world.RegisterScene("Main", [](World& w) { w.CreateObject("ground"); });
  world.LoadSceneNow("Main");
  world.LoadScene("Nowhere");
  world.Step();
  // The name is looked up before anything is torn down, so a wrong one costs an error and not the
  // open scene.
  EXPECT_EQ(world.ActiveSceneName(), "Main");
  EXPECT_NE(world.Find("ground"), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1);
}

// Destroys another object of the scene on its way out, during the load that takes both.
class TakesOtherAlong : public ComponentOf<TakesOtherAlong> {
 public:
  GameObject* other = nullptr;
  void OnDestroy() override { GetWorld().Destroy(other); }
};

// Objects queued for the end of the frame that a load takes first are not touched again (the
// sanitizer build sees the read of freed memory this guards against).
TEST(Lifecycle, AnObjectQueuedForDestructionAndTakenByALoadIsForgotten) {
  World world(testing::TestWorld());
  world.RegisterScene("Main", [](World& w) {
    GameObject& later = w.CreateObject("later");
    w.CreateObject("first").AddComponent<TakesOtherAlong>().other = &later;
  });
  world.LoadSceneNow("Main");
  world.Destroy(world.Find("later"));
  world.LoadSceneNow("Main");  // outside a frame: "later" goes now, its queue entry must too
  world.Step();
  world.LoadScene("Main");  // inside a frame: "first" queues "later" as the load takes both
  world.Step();
  // One more frame, so that an entry left in the queue by the load would be acted on and show up
  // in the checks below.
  world.Step();
  EXPECT_NE(world.Find("later"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 2u);
}

TEST(Lifecycle, ScenesTakeTheirTemplatesAndKeepOnesMarkedToSurvive) {
  World world(testing::TestWorld());
  std::vector<ObjectRef> pieces;
  ObjectRef character;
  world.RegisterScene("Main", [&](World& w) {
    pieces.emplace_back(&w.CreateTemplate("piece"));
    // The character outlives the loads, so only the first build makes it; otherwise each load
    // would leave one more behind.
    if (!character) {
      character = &w.CreateTemplate("character");
      w.SurviveLoads(character.Get());
    }
  });
  for (int i = 0; i < 3; ++i) world.LoadSceneNow("Main");
  ASSERT_TRUE(character);
  EXPECT_EQ(world.Instantiate(*character).Name(), "character");
  // Each load takes the templates of the scene before it, so of the three pieces only the last is
  // alive.
  EXPECT_FALSE(pieces[0]);
  EXPECT_FALSE(pieces[1]);
  EXPECT_TRUE(pieces[2]);
}

TEST(Lifecycle, ASceneBuilderThatThrowsIsLoggedAndTheFramesGoOn) {
  World world(testing::TestWorld());
  world.RegisterScene("Broken", [](World& w) {
    w.CreateObject("made before the fault");
    throw std::runtime_error("no such asset");
  });
  LogCapture log;
  world.LoadScene("Broken");
  world.Step();
  // The scene counts as open even though its builder failed, and it keeps what was made before the
  // throw.
  EXPECT_EQ(world.ActiveSceneName(), "Broken");
  EXPECT_TRUE(log.Contains("building scene failed: no such asset"));
  EXPECT_NE(world.Find("made before the fault"), nullptr);
  world.Step();
  EXPECT_EQ(world.GetTime().frameCount, 2u);
}

TEST(Lifecycle, LoadSceneNowInsideAFrameLoadsAtItsEnd) {
  Journal j;  // outlives the world
  World world(testing::TestWorld());
  int builds = 0;
  world.RegisterScene("Main", [&](World& w) {
    ++builds;
    auto& r = AddRecorder(w.CreateObject("a"), j, "a");
    // Loading right here would destroy the object whose update is running, so the call is logged
    // as an error and put off to the frame's end.
    r.onUpdate = [](Recorder& self) { self.GetWorld().LoadSceneNow("Main"); };
  });
  world.LoadSceneNow("Main");
  LogCapture log;
  world.Step();
  // One build from the load outside a frame and one from the Step. The new "a" does not update in
  // that frame, so it asks for no third.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
}  // namespace engine
