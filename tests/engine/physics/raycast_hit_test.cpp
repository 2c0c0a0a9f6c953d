// What a ray cast hands back: handles, so a hit kept across frames names nothing once its object has
// gone, and a volume that sits where its object is drawn, even under a non-uniformly scaled parent.
#include <gtest/gtest.h>

#include "engine/physics/raycast.h"
#include "engine/physics/volume.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

TEST(RaycastHit, AKeptHitNamesNothingOnceItsObjectHasGone) {
  World world(testing::TestWorld());
  GameObject& plane = world.CreateObject("plane");
  plane.AddComponent<BoxVolume>();
  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, {0, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object, &plane);
  world.Destroy(&plane);
  world.Step();
  EXPECT_FALSE(hit.object);
  EXPECT_FALSE(hit.volume);
}

TEST(RaycastHit, AVolumeUnderANonUniformScaleIsHitWhereItIsDrawn) {
  World world(testing::TestWorld());
  GameObject& grandparent = world.CreateObject("grandparent");
  grandparent.transform.SetLocalScale({2, 1, 1});
  GameObject& parent = world.CreateObject("parent", &grandparent);
  parent.transform.SetLocalEulerAngles({0, 90, 0});
  GameObject& box = world.CreateObject("box", &parent);
  box.transform.SetLocalPosition({1, 0, 0});
  box.transform.SetLocalScale({0.2f, 0.2f, 0.2f});
  box.AddComponent<BoxVolume>();
  const Vec3 drawn(box.transform.LocalToWorldMatrix()[3]);
  RaycastHit hit;
  ASSERT_TRUE(Raycast(world, drawn + Vec3(0, 5, 0), {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object, &box);
}

}  // namespace
}  // namespace engine
