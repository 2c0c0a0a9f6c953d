// Transforms in the world's conventions: Euler order, read-back range, parenting.
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, YawMapsLocalXIntoTheLeftHandedWorld) {
  struct Case {
    float yaw;
    Vec3 right;
  };
  for (const Case& c : {Case{0, {1, 0, 0}}, Case{90, {0, 0, -1}}, Case{180, {-1, 0, 0}}, Case{270, {0, 0, 1}}}) {
    SCOPED_TRACE(c.yaw);
    World world;
    GameObject& o = world.CreateObject("o");
    o.transform.SetEulerAngles({0, c.yaw, 0});
    ExpectNear(o.transform.Right(), c.right);
    EXPECT_NEAR(o.transform.EulerAngles().y, c.yaw, 1e-3f);
  }
}

TEST(Transform, EulerAnglesReadBackInZeroTo360AndApplyZThenXThenY) {
  World world;
  GameObject& o = world.CreateObject("o");
  o.transform.SetEulerAngles({-30, -90, 450});
  ExpectNear(o.transform.EulerAngles(), {330, 270, 90}, 1e-3f);
  // q = qy * qx * qz: forward is pitched by x, then yawed by y; z does not move forward.
  o.transform.SetEulerAngles({0, 90, 0});
  ExpectNear(o.transform.Forward(), {1, 0, 0});
  o.transform.SetEulerAngles({90, 0, 0});
  ExpectNear(o.transform.Forward(), {0, -1, 0});
  o.transform.SetEulerAngles({0, 0, 0});
  EXPECT_EQ(o.transform.EulerAngles(), Vec3(0, 0, 0));
}

TEST(Transform, ReparentingKeepsWorldPoseAndChildrenFollowParents) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.transform.SetPosition({10, 0, 5});
  parent.transform.SetEulerAngles({0, 90, 0});
  parent.transform.SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("child");
  child.transform.SetPosition({3, 1, 4});
  child.transform.SetEulerAngles({0, 45, 0});

  child.transform.SetParent(&parent);
  ExpectNear(child.transform.Position(), {3, 1, 4});
  EXPECT_NEAR(child.transform.EulerAngles().y, 45, 1e-3f);
  ASSERT_EQ(parent.transform.ChildCount(), 1);
  EXPECT_EQ(parent.transform.Child(0), &child);

  parent.transform.SetPosition({11, 0, 5});
  ExpectNear(child.transform.Position(), {4, 1, 4});

  child.transform.SetParent(nullptr);
  ExpectNear(child.transform.Position(), {4, 1, 4});
  EXPECT_EQ(parent.transform.ChildCount(), 0);
}

TEST(Transform, RotateAndTranslateUseOwnAxes) {
  World world;
  GameObject& o = world.CreateObject("o");
  o.transform.SetEulerAngles({0, 270, 0});
  o.transform.Translate({2, 0, 0});
  ExpectNear(o.transform.Position(), {0, 0, 2});
  o.transform.Rotate({0, 90, 0});
  EXPECT_NEAR(o.transform.EulerAngles().y, 0, 1e-3f);
}

TEST(Transform, ParentCycleIsRefusedWithALogLine) {
  World world;
  LogCapture log;
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b", &a);
  a.transform.SetParent(&b);
  EXPECT_EQ(a.transform.Parent(), nullptr);
  EXPECT_EQ(log.ErrorCount(), 1);
}

// World values and the matrix the renderer draws with are one computation: under a non-uniformly
// scaled ancestor the scale applies in the ancestor's space, after the parent's rotation.
TEST(Transform, WorldValuesAgreeWithTheMatrixUnderANonUniformScale) {
  World world;
  GameObject& grandparent = world.CreateObject("grandparent");
  grandparent.transform.SetLocalScale({2, 1, 1});
  GameObject& parent = world.CreateObject("parent", &grandparent);
  parent.transform.SetLocalEulerAngles({0, 90, 0});
  GameObject& child = world.CreateObject("child", &parent);
  child.transform.SetLocalPosition({1, 0, 0});

  const glm::mat4 m = child.transform.LocalToWorldMatrix();
  ExpectNear(Vec3(m[3]), {0, 0, -1});
  ExpectNear(child.transform.Position(), {0, 0, -1});
  // Setting a world position lands there, and a child placed by the matrix reads back the same.
  child.transform.SetPosition({0, 0, -3});
  ExpectNear(child.transform.LocalPosition(), {3, 0, 0});
  ExpectNear(Vec3(child.transform.LocalToWorldMatrix()[3]), {0, 0, -3});
  // The scale an axis gets is the length of that axis in the matrix.
  ExpectNear(child.transform.LossyScale(), {1, 1, 2});
}

}  // namespace
}  // namespace engine
