// Volumes on scene objects: they follow their objects, report trigger contacts once, and ray casts
// see what the ball stands on.
#include "engine/physics/volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

const Vec3 DOWN{0, -1, 0};

class ContactCounter : public ComponentOf<ContactCounter> {
 public:
  int contacts = 0;
  void OnTriggerEnter(Volume&) override { ++contacts; }
};

// Which volumes it was told of.
class Toucher : public ComponentOf<Toucher> {
 public:
  std::vector<Volume*> touched;
  void OnTriggerEnter(Volume& other) override { touched.push_back(&other); }
};

// Destroys an object at once when told of a contact: its own, or `target`.
class DestroyOnContact : public ComponentOf<DestroyOnContact> {
 public:
  GameObject* target = nullptr;
  void OnTriggerEnter(Volume&) override { GetWorld().DestroyImmediate(target != nullptr ? target : &Object()); }
};

struct VolumeTest : ::testing::Test {
  World world{testing::TestWorld()};

  GameObject& Box(const char* name, Vec3 position, Vec3 size, bool trigger = false) {
    GameObject& o = world.CreateObject(name);
    o.transform.SetPosition(position);
    World::CreationScope scope(world);
    auto& v = o.AddComponent<BoxVolume>();
    v.size = size;
    v.isTrigger = trigger;
    return o;
  }
  GameObject& Ball(Vec3 position) {
    GameObject& o = world.CreateObject("ball");
    o.transform.SetPosition(position);
    World::CreationScope scope(world);
    auto& v = o.AddComponent<SphereVolume>();
    v.isMoving = true;
    o.AddComponent<ContactCounter>();
    return o;
  }
};

TEST_F(VolumeTest, TriggerContactIsReportedOnceAndAgainAfterTheVolumeIsSwitchedOffAndOn) {
  GameObject& gem = Box("gem", {5, 1, 0}, Vec3(0.8f), true);
  auto& gemCounter = gem.AddComponent<ContactCounter>();
  GameObject& ball = Ball({0, 0.5f, 0});
  auto* ballCounter = ball.GetComponent<ContactCounter>();
  for (int i = 0; i < 60; ++i) {
    ball.transform.SetPosition(ball.transform.Position() + Vec3(0.05f, 0, 0));
    world.Step();
  }
  EXPECT_EQ(ballCounter->contacts, 0);
  ball.transform.SetPosition({5, 0.5f, 0});
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_EQ(ballCounter->contacts, 1);
  EXPECT_EQ(gemCounter.contacts, 1);

  gem.GetComponent<BoxVolume>()->SetEnabled(false);
  world.Step();
  gem.GetComponent<BoxVolume>()->SetEnabled(true);
  world.Step();
  EXPECT_EQ(ballCounter->contacts, 2);
}

TEST_F(VolumeTest, RayCastHitsTheGroundUnderTheBallNotTriggersNorTheBallItself) {
  GameObject& plane = Box("plane", {0, -0.25f, 0}, {4, 0.5f, 2});
  Box("gem", {0, 0.2f, 0}, Vec3(0.3f), true);
  Ball({0, 0.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, {0, 0.5f, 0}, {0, -1, 0}, 2.0f, hit));
  EXPECT_EQ(hit.object, &plane);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
  EXPECT_FALSE(Raycast(world, {2.5f, 0.5f, 0}, {0, -1, 0}, 2.0f, hit));
  EXPECT_EQ(hit.object, nullptr);
}

TEST_F(VolumeTest, VolumesFollowTheirObjectsAndTheirParents) {
  GameObject& segment = world.CreateObject("segment");
  GameObject& bridge = Box("bridge", {4, -0.25f, 0}, {4, 0.5f, 1.4f});
  bridge.transform.SetParent(&segment);
  RaycastHit hit;
  EXPECT_TRUE(Raycast(world, {4, 0.5f, 1.5f}, {0, -1, 0}, 2.0f, hit) == false);
  bridge.transform.SetEulerAngles({0, 90, 0});  // now across the way
  EXPECT_TRUE(Raycast(world, {4, 0.5f, 1.5f}, {0, -1, 0}, 2.0f, hit));
  segment.transform.SetPosition({0, 0, 10});
  EXPECT_FALSE(Raycast(world, {4, 0.5f, 1.5f}, {0, -1, 0}, 2.0f, hit));
  EXPECT_TRUE(Raycast(world, {4, 0.5f, 11.5f}, {0, -1, 0}, 2.0f, hit));
  bridge.SetActive(false);
  EXPECT_FALSE(Raycast(world, {4, 0.5f, 11.5f}, {0, -1, 0}, 2.0f, hit));
}

// In its update, moves an object and then destroys it: at once, or at the end of the frame.
class MoveThenDestroy : public ComponentOf<MoveThenDestroy> {
 public:
  GameObject* target = nullptr;
  bool atOnce = true;
  void Update() override {
    if (target == nullptr) return;
    target->transform.SetPosition(target->transform.Position() + Vec3(0, 0, 5));
    if (atOnce) {
      GetWorld().DestroyImmediate(target);
    } else {
      GetWorld().Destroy(target);
    }
    target = nullptr;
  }
};

// A volume moved and then destroyed before the world looks is forgotten, though its memory is
// freed at the end of the frame; a volume moved with it still goes where it was put.
TEST_F(VolumeTest, AVolumeDestroyedAfterItMovedIsForgottenAndTheOthersStillMove) {
  for (const bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "destroyed at once" : "destroyed at the end of the frame");
    World w{testing::TestWorld()};
    const auto box = [&](const char* name, Vec3 position) -> GameObject& {
      GameObject& o = w.CreateObject(name);
      o.transform.SetPosition(position);
      World::CreationScope scope(w);
      o.AddComponent<BoxVolume>().size = Vec3(2, 1, 2);
      return o;
    };
    GameObject& kept = box("kept", {0, -0.5f, 0});
    GameObject& gone = box("gone", {10, -0.5f, 0});
    auto& mover = w.CreateObject("mover").AddComponent<MoveThenDestroy>();
    mover.target = &gone;
    mover.atOnce = atOnce;
    w.Step();
    kept.transform.SetPosition({0, -0.5f, 5});
    w.Step();
    RaycastHit hit;
    ASSERT_TRUE(Raycast(w, {0, 1, 5}, DOWN, 5.0f, hit));
    EXPECT_EQ(hit.object, &kept);
    EXPECT_FALSE(Raycast(w, {0, 1, 0}, DOWN, 5.0f, hit));
    EXPECT_FALSE(Raycast(w, {10, 1, 5}, DOWN, 5.0f, hit));
    EXPECT_FALSE(Raycast(w, {10, 1, 0}, DOWN, 5.0f, hit));
  }
}

// The path's pools: segments and gems wait inactive under a holder and are moved while they wait.
TEST_F(VolumeTest, PooledObjectsLeaveTheBroadphaseAndComeBackWhereTheyWereMoved) {
  GameObject& pool = world.CreateObject("pool");
  std::vector<GameObject*> gems;
  for (int i = 0; i < 30; ++i) {
    gems.push_back(&Box("gem", {0, 1, 0}, Vec3(0.8f), true));
    gems.back()->SetActive(false);
    gems.back()->transform.SetParent(&pool);
  }
  GameObject& ball = Ball({0, 0.5f, 0});
  world.Step();
  EXPECT_EQ(engine::Physics(world).BroadphaseCount(), 1) << "the ball alone";
  EXPECT_EQ(engine::Physics(world).PairCount(), 0);
  EXPECT_EQ(ball.GetComponent<ContactCounter>()->contacts, 0);

  GameObject& gem = *gems[0];
  gem.transform.SetParent(nullptr);
  gem.transform.SetPosition({6, 1, 0});
  gem.SetActive(true);
  world.Step();
  EXPECT_EQ(engine::Physics(world).BroadphaseCount(), 2);
  EXPECT_EQ(ball.GetComponent<ContactCounter>()->contacts, 0) << "not where it waited";
  ball.transform.SetPosition({6, 0.5f, 0});
  world.Step();
  EXPECT_EQ(ball.GetComponent<ContactCounter>()->contacts, 1);
}

// A piece taken from a pool is switched on first and placed after, and may go back before the
// world looks: it is found only where it was put, as it was changed while it waited, and not at all
// once it went back.
TEST_F(VolumeTest, PooledPieceSwitchedOnThenPlacedIsFoundWhereItWasPut) {
  GameObject& plane = Box("plane", {0, -0.5f, 0}, {4, 1, 2});
  GameObject& other = Box("other", {0, -0.5f, 20}, {4, 1, 2});
  plane.SetActive(false);
  other.SetActive(false);
  world.Step();
  EXPECT_EQ(engine::Physics(world).BroadphaseCount(), 0);

  plane.GetComponent<BoxVolume>()->size = {8, 1, 2};  // changed while it waits
  world.Step();
  plane.SetActive(true);
  plane.transform.SetPosition({10, -0.5f, 0});
  other.SetActive(true);
  other.SetActive(false);
  RaycastHit hit;
  EXPECT_FALSE(Raycast(world, {0, 1, 0}, DOWN, 2, hit)) << "not where it waited";
  ASSERT_TRUE(Raycast(world, {13, 1, 0}, DOWN, 2, hit)) << "as big as it was made while it waited";
  EXPECT_EQ(hit.object, &plane);
  EXPECT_FALSE(Raycast(world, {0, 1, 20}, DOWN, 2, hit)) << "back in the pool before anyone looked";
  EXPECT_EQ(engine::Physics(world).BroadphaseCount(), 1);
}

// A new piece is made where its template puts it and turned into the way as it is laid: it is found
// turned, in the frame it was made, and was never where it was made.
TEST_F(VolumeTest, ANewPieceTurnedAsItIsLaidIsFoundWhereItWasTurned) {
  GameObject& piece = Box("piece", {2, -0.5f, 0}, {4, 1, 1});  // along x, from 0 to 4
  piece.transform.SetEulerAngles({0, 90, 0});                  // along z, from -2 to 2
  RaycastHit hit;
  EXPECT_FALSE(Raycast(world, {3.5f, 1, 0}, DOWN, 2, hit)) << "not where it was made";
  ASSERT_TRUE(Raycast(world, {2, 1, 1.5f}, DOWN, 2, hit));
  EXPECT_EQ(hit.object, &piece);
  EXPECT_EQ(engine::Physics(world).BroadphaseCount(), 1);
  EXPECT_TRUE(engine::Physics(world).Validate());
}

TEST_F(VolumeTest, StaticVolumesNeverPairWithEachOther) {
  for (int i = 0; i < 50; ++i) {
    Box("plane", {4.0f * static_cast<float>(i), -0.25f, 0}, {4.2f, 0.5f, 2});  // overlapping neighbours
    Box("gem", {4.0f * static_cast<float>(i), 1, 0}, Vec3(0.8f), true);
  }
  Ball({0, 0.5f, 20});  // far from everything
  world.Step();
  EXPECT_EQ(engine::Physics(world).PairCount(), 0);
}

TEST_F(VolumeTest, HitsAndContactsNameTheVolumeConcernedNotTheObjectsFirst) {
  GameObject& post = world.CreateObject("post");  // a wide trigger round it, then its solid body
  post.transform.SetPosition({0, 0, 10});
  GameObject& gate = world.CreateObject("gate");  // its solid frame, then a trigger in the passage
  gate.transform.SetPosition({5, 0.5f, 0});
  BoxVolume* body = nullptr;
  BoxVolume* passage = nullptr;
  {
    World::CreationScope scope(world);
    auto& aura = post.AddComponent<SphereVolume>();
    aura.radius = 3;
    aura.isTrigger = true;
    body = &post.AddComponent<BoxVolume>();
    auto& frame = gate.AddComponent<BoxVolume>();
    frame.size = {1, 4, 1};
    frame.center = {0, 0, 2};
    passage = &gate.AddComponent<BoxVolume>();
    passage->isTrigger = true;
  }
  auto& gateToucher = gate.AddComponent<Toucher>();

  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, {0, 5, 10}, DOWN, 10, hit));
  EXPECT_EQ(hit.object, &post);
  EXPECT_EQ(hit.volume, body);

  GameObject& ball = Ball({5, 0.5f, -3});
  auto& ballToucher = ball.AddComponent<Toucher>();
  world.Step();
  ball.transform.SetPosition({5, 0.5f, 0});
  world.Step();
  EXPECT_EQ(ballToucher.touched, std::vector<Volume*>{passage});
  EXPECT_EQ(gateToucher.touched, std::vector<Volume*>{ball.GetComponent<SphereVolume>()});
}

// A setting changed on a volume that is already in the collision world, outside a creation scope:
// each case probes with a ray straight down.
struct SettingCase {
  const char* name;
  bool sphere;
  void (*change)(Volume&);
  Vec3 probe;
  bool hit;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class ChangedSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ChangedSetting, TakesEffectByTheNextRayCast) {
  const SettingCase& c = GetParam();
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "changed after some frames" : "changed right after AddComponent");
    World world{testing::TestWorld()};
    GameObject& o = world.CreateObject("piece");
    Volume& volume = c.sphere ? static_cast<Volume&>(o.AddComponent<SphereVolume>()) : o.AddComponent<BoxVolume>();
    for (int i = 0; later && i < 3; ++i) world.Step();
    c.change(volume);
    RaycastHit hit;
    EXPECT_EQ(Raycast(world, c.probe, DOWN, 10, hit), c.hit);
    EXPECT_EQ(hit.volume, c.hit ? &volume : nullptr);
  }
}

void GrowBox(Volume& v) { static_cast<BoxVolume&>(v).size = {10, 1, 10}; }
void ShrinkBox(Volume& v) { static_cast<BoxVolume&>(v).size = {0.2f, 1, 0.2f}; }
void GrowSphere(Volume& v) { static_cast<SphereVolume&>(v).radius = 3; }
void MoveCentre(Volume& v) { v.center = {5, 0, 0}; }
void MakeTrigger(Volume& v) { v.isTrigger = true; }

INSTANTIATE_TEST_SUITE_P(Cases, ChangedSetting,
                         ::testing::Values(SettingCase{"BoxGrows", false, GrowBox, {4, 5, 4}, true},
                                           SettingCase{"BoxShrinks", false, ShrinkBox, {0.3f, 5, 0}, false},
                                           SettingCase{"SphereGrows", true, GrowSphere, {2, 5, 0}, true},
                                           SettingCase{"CentreTakesTheBoxThere", false, MoveCentre, {5, 5, 0}, true},
                                           SettingCase{"CentreTakesTheBoxAway", false, MoveCentre, {0, 5, 0}, false},
                                           SettingCase{"TurnedTrigger", false, MakeTrigger, {0, 5, 0}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VolumeTest, MovingFlagChangedAfterAddComponentTakesEffectAndStaticsStillNeverPair) {
  Box("gem", {0, 0, 0}, Vec3(1), true);
  GameObject& crate = world.CreateObject("crate");
  crate.transform.SetPosition({0.5f, 0, 0});
  auto& counter = crate.AddComponent<ContactCounter>();
  auto& volume = crate.AddComponent<BoxVolume>();
  volume.isMoving = true;
  world.Step();
  EXPECT_EQ(counter.contacts, 1) << "it touched the gem as a moving body";

  volume.isMoving = false;
  world.Step();
  EXPECT_EQ(engine::Physics(world).PairCount(), 0) << "two static volumes never pair";
  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, {0.8f, 5, 0}, DOWN, 10, hit));
  EXPECT_EQ(hit.volume, &volume);

  volume.isMoving = true;
  world.Step();
  EXPECT_EQ(counter.contacts, 2) << "moving again, it touches the gem again";
  EXPECT_EQ(engine::Physics(world).VolumeCount(), 2u);
}

TEST_F(VolumeTest, TriggerResizedOntoTheBallBeginsOnceAndAnUnusableSizeIsLoggedOnce) {
  GameObject& gem = Box("gem", {0, 0, 0}, Vec3(1), true);
  auto& counter = *Ball({2, 0, 0}).GetComponent<ContactCounter>();
  auto& volume = *gem.GetComponent<BoxVolume>();
  world.Step();
  ASSERT_EQ(counter.contacts, 0);

  volume.size = Vec3(4);
  world.Step();
  EXPECT_EQ(counter.contacts, 1);
  volume.size = Vec3(3.5f);  // still round the ball
  world.Step();
  EXPECT_EQ(counter.contacts, 1) << "a contact that holds is not reported again";

  LogCapture log;
  volume.size = {1, std::nanf(""), 1};
  for (int i = 0; i < 3; ++i) world.Step();
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(counter.contacts, 1) << "the gem was left as it was, round the ball";
  volume.size = Vec3(1);  // the next usable size applies: away from the ball
  world.Step();
  volume.size = Vec3(4);  // and back round it
  world.Step();
  EXPECT_EQ(counter.contacts, 2);
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(VolumeTest, VolumeRefusedForItsSizeGoesInOnceTheSizeIsUsable) {
  LogCapture log;
  GameObject& plane = Box("plane", {0, -0.5f, 0}, {4, -1, 2});
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(engine::Physics(world).VolumeCount(), 0u);
  plane.transform.SetPosition({0, -0.5f, 1});  // a move alone does not try again
  world.Step();
  EXPECT_EQ(log.ErrorCount(), 1);

  plane.GetComponent<BoxVolume>()->size = {4, 1, 2};
  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, {1.5f, 1, 1}, DOWN, 2, hit));
  EXPECT_EQ(hit.object, &plane);
  EXPECT_EQ(engine::Physics(world).VolumeCount(), 1u);
  EXPECT_EQ(log.ErrorCount(), 1);
}

// A gem that destroys itself when the ball takes it, and one that destroys the ball: the ball is
// told in the first case, and in the second nothing touches what is gone.
TEST_F(VolumeTest, ContactHandlersMayDestroyEitherSide) {
  GameObject& selfDestroying = Box("gem", {0, 0.5f, 0}, Vec3(1), true);
  selfDestroying.AddComponent<DestroyOnContact>();
  GameObject& taker = Ball({0, 0.5f, 0});
  GameObject& trap = Box("trap", {20, 0.5f, 0}, Vec3(1), true);
  auto& trapCounter = trap.AddComponent<ContactCounter>();
  GameObject& victim = Ball({20, 0.5f, 0});
  trap.AddComponent<DestroyOnContact>().target = &victim;
  const ObjectRef gemRef(&selfDestroying), victimRef(&victim);

  world.Step();
  EXPECT_FALSE(gemRef);
  EXPECT_EQ(taker.GetComponent<ContactCounter>()->contacts, 1);
  EXPECT_FALSE(victimRef);
  EXPECT_EQ(trapCounter.contacts, 1);
  world.Step();
  EXPECT_EQ(taker.GetComponent<ContactCounter>()->contacts, 1);
}

}  // namespace
}  // namespace engine
