// Volumes on scene objects: they follow their objects, report trigger contacts once, and ray casts
// see what the ball stands on.
#include <gtest/gtest.h>

#include "engine/physics/raycast.h"
#include "engine/physics/volume.h"
#include "tests/engine/core/recorder.h"

namespace engine {
namespace {

class ContactCounter : public ComponentOf<ContactCounter> {
 public:
  int contacts = 0;
  void OnTriggerEnter(Volume&) override { ++contacts; }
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

TEST_F(VolumeTest, StaticVolumesNeverPairWithEachOther) {
  for (int i = 0; i < 50; ++i) {
    Box("plane", {4.0f * static_cast<float>(i), -0.25f, 0}, {4.2f, 0.5f, 2});  // overlapping neighbours
    Box("gem", {4.0f * static_cast<float>(i), 1, 0}, Vec3(0.8f), true);
  }
  Ball({0, 0.5f, 20});  // far from everything
  world.Step();
  EXPECT_EQ(world.Physics().PairCount(), 0);
}

}  // namespace
}  // namespace engine
