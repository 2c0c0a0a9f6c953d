// Transforms in the world's conventions: Euler order, read-back range, parenting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component.h"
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

// Under a parent scaled alike on every axis, however either is turned, the world scale is the
// parent's times the local one to the bit, so a ball handed from plane to plane keeps its size.
TEST(Transform, AUniformParentScaleCarriesOverExactlyAndReparentingKeepsAUnitScale) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.transform.SetEulerAngles({0, 37, 0});
  parent.transform.SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("child", &parent);
  child.transform.SetLocalEulerAngles({10, 23, 5});
  child.transform.SetLocalScale({1, 3, 0.5f});
  EXPECT_EQ(child.transform.LossyScale(), Vec3(2, 6, 1));

  GameObject& ball = world.CreateObject("ball");
  GameObject* planes[] = {&world.CreateObject("a"), &world.CreateObject("b"), &world.CreateObject("c")};
  planes[0]->transform.SetEulerAngles({0, 270, 0});
  planes[1]->transform.SetEulerAngles({0, 90, 0});
  planes[1]->transform.SetPosition({3, 0, 1});
  planes[2]->transform.SetEulerAngles({0, 33.3f, 0});
  for (int i = 0; i < 300; ++i) {
    ball.transform.SetParent(planes[i % 3]);
    ball.transform.Rotate({0, 0, -7});
  }
  EXPECT_EQ(ball.transform.LocalScale(), Vec3(1));
  EXPECT_EQ(ball.transform.LossyScale(), Vec3(1));
}

// The world pose is kept between reads: every change above an object, and each of its own, must
// reach it, read again right after the change.
glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 m = glm::mat4_cast(t.LocalRotation());
  m[0] *= t.LocalScale().x;
  m[1] *= t.LocalScale().y;
  m[2] *= t.LocalScale().z;
  m[3] = glm::vec4(t.LocalPosition(), 1.0f);
  return m;
}

glm::mat4 ChainMatrix(const GameObject& o) {
  const GameObject* parent = o.transform.Parent();
  return parent == nullptr ? LocalMatrix(o.transform) : ChainMatrix(*parent) * LocalMatrix(o.transform);
}

Quat ChainRotation(const GameObject& o) {
  const GameObject* parent = o.transform.Parent();
  return parent == nullptr ? o.transform.LocalRotation() : ChainRotation(*parent) * o.transform.LocalRotation();
}

TEST(Transform, KeptWorldPoseFollowsEveryChangeAbove) {
  struct Case {
    const char* what;
    std::function<void(GameObject& grandparent, GameObject& parent, GameObject& other, GameObject& child)> change;
  };
  const Case cases[] = {
      {"grandparent moved",
       [](GameObject& g, GameObject&, GameObject&, GameObject&) {
         g.transform.SetLocalPosition({1, 2, 3});
       }},
      {"grandparent turned",
       [](GameObject& g, GameObject&, GameObject&, GameObject&) {
         g.transform.SetEulerAngles({0, 90, 0});
       }},
      {"grandparent scaled",
       [](GameObject& g, GameObject&, GameObject&, GameObject&) {
         g.transform.SetLocalScale({2, 1, 3});
       }},
      {"parent moved under another",
       [](GameObject&, GameObject& p, GameObject& o, GameObject&) { p.transform.SetParent(&o, false); }},
      {"parent made a root",
       [](GameObject&, GameObject& p, GameObject&, GameObject&) { p.transform.SetParent(nullptr, false); }},
      // The object's own changes: its turn or scale keeps its position, a new parent changes it all.
      {"child turned",
       [](GameObject&, GameObject&, GameObject&, GameObject& c) {
         c.transform.SetLocalEulerAngles({0, 30, 10});
       }},
      {"child scaled",
       [](GameObject&, GameObject&, GameObject&, GameObject& c) {
         c.transform.SetLocalScale({2, 2, 2});
       }},
      {"child moved under another keeping its world pose",
       [](GameObject&, GameObject&, GameObject& o, GameObject& c) {
         o.transform.SetEulerAngles({0, 20, 0});
         c.transform.SetParent(&o);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject& grandparent = world.CreateObject("grandparent");
    grandparent.transform.SetPosition({10, 0, 0});
    GameObject& parent = world.CreateObject("parent", &grandparent);
    parent.transform.SetLocalEulerAngles({0, 45, 0});
    GameObject& child = world.CreateObject("child", &parent);
    child.transform.SetLocalPosition({1, 0, 0});
    GameObject& other = world.CreateObject("other");
    other.transform.SetPosition({0, 5, 0});
    (void)child.transform.Position();  // the pose and the matrix are kept from here
    (void)child.transform.LocalToWorldMatrix();
    c.change(grandparent, parent, other, child);
    const glm::mat4 expected = ChainMatrix(child);
    ExpectNear(child.transform.Position(), Vec3(expected[3]));
    EXPECT_EQ(child.transform.Rotation(), ChainRotation(child));
    EXPECT_EQ(child.transform.LocalToWorldMatrix(), expected);
  }
}

// A child destroyed with its parent is taken off it first, so its destroy callback sees it as a root
// (in the matrix the renderer draws with, too).
class PositionAtDestroy : public ComponentOf<PositionAtDestroy> {
 public:
  void OnDestroy() override { *seen = Vec3(GetTransform().LocalToWorldMatrix()[3]); }
  Vec3* seen = nullptr;
};

TEST(Transform, AChildDestroyedWithItsParentSeesItselfAsARoot) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.transform.SetPosition({10, 0, 0});
  GameObject& child = world.CreateObject("child", &parent);
  child.transform.SetLocalPosition({1, 0, 0});
  Vec3 seen{0.0f};
  child.AddComponent<PositionAtDestroy>().seen = &seen;
  ExpectNear(child.transform.Position(), {11, 0, 0});
  world.DestroyImmediate(&parent);
  ExpectNear(seen, {1, 0, 0});
}

}  // namespace
}  // namespace engine
