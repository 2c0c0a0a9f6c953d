// Tests of the collision world: ray casts, trigger contacts, broadphase filtering and bad input.
#include "engine/physics/collision_world.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Exercises CollisionWorld through its public calls: volumes are added, moved, reconfigured,
// disabled or removed, and the effect is read back through RayCast, UpdateContacts and the pair,
// broadphase and volume counts. UpdateContacts returns just the contacts that began since the
// previous update, so the order and number of those calls is part of what each contact test
// checks. Positions are chosen so that a ray or a ball falls slightly inside or slightly outside a
// surface. Bad input is judged by the captured error count together with proof that the world did
// not change.
const Quat IDENTITY = glm::identity<Quat>();
const Vec3 ONE{1.0f};
const Vec3 DOWN{0.0f, -1.0f, 0.0f};
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();

// A positive angle turns +x towards -z: at 90 degrees (1, 0, 0) becomes (0, 0, -1). The expected
// places of turned volumes below depend on this sign.
Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f)); }

// Two unit-thick plates under each other: the upper one's top at y = 0, the lower one's at y = -2.
class StackedBoxes : public ::testing::Test {
 protected:
  // The plates span y from -3 to -2 and from -1 to 0, with an empty unit between them. User data
  // starts at 1 because HitBelow uses 0 for a miss.
  void SetUp() override {
    lower = world.Add({.halfExtents = {2.0f, 0.5f, 2.0f}, .userData = 1}, {0.0f, -2.5f, 0.0f}, IDENTITY, ONE);
    upper = world.Add({.halfExtents = {2.0f, 0.5f, 2.0f}, .userData = 2}, {0.0f, -0.5f, 0.0f}, IDENTITY, ONE);
  }

  // Which plate a ray straight down from (0, y, 0) hits: its user data, or 0 for none.
  uint64_t HitBelow(float y) {
    const auto hit = world.RayCast({0.0f, y, 0.0f}, DOWN, 10.0f);
    return hit ? hit->userData : 0;
  }

  CollisionWorld world;
  VolumeId lower, upper;
};

TEST_F(StackedBoxes, RayHitsTheNearestVolumeWithDistanceAndPoint) {
  // The distance must come out in world units: 3, the height above the plate, and not 0.75, which
  // is 3 divided by the direction's length of 4.
  const auto hit = world.RayCast({0.5f, 3.0f, 0.25f}, DOWN * 4.0f, 10.0f);  // direction need not be unit
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->volume, upper);
  EXPECT_EQ(hit->userData, 2u);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 0.25f, 1e-4f);

  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, 2.9f)) << "the surface lies beyond the ray's length";
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.0f}, -DOWN, 10.0f)) << "nothing above";
  // The plates end at x = 2, so this ray passes 0.1 beside them.
  EXPECT_FALSE(world.RayCast({2.1f, 3.0f, 0.0f}, DOWN, 10.0f)) << "beside both plates";
}

TEST_F(StackedBoxes, RayEndingExactlyOnASurfaceHitsIt) {
  const auto plate = world.RayCast({0.5f, 3.0f, 0.0f}, DOWN, 3.0f);
  ASSERT_TRUE(plate.has_value());
  EXPECT_EQ(plate->volume, upper);
  // Compared exactly, not with a tolerance: a ray whose length equals the distance must not lose
  // the hit to rounding.
  EXPECT_EQ(plate->distance, 3.0f);

  // The ball's top is at y = 5.5, just where a ray of 2.5 from y = 8 ends. This repeats the
  // end-point check on a curved surface.
  const VolumeId ball = world.Add({.shape = VolumeShape::Sphere, .radius = 0.5f}, {0.0f, 5.0f, 0.0f}, IDENTITY, ONE);
  const auto top = world.RayCast({0.0f, 8.0f, 0.0f}, DOWN, 2.5f);
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(top->volume, ball);
  EXPECT_EQ(top->distance, 2.5f);
  // This ray stops at y = 5.501, one thousandth above the ball.
  EXPECT_FALSE(world.RayCast({0.0f, 8.0f, 0.0f}, DOWN, 2.499f)) << "a little short of it";
}

TEST_F(StackedBoxes, RayStartingOnOrInsideAVolumeGoesOnToTheOneBelow) {
  // The three starts are the top face, the middle and the bottom face of the upper plate. Each
  // must skip that plate and report the lower one, whose user data is 1.
  EXPECT_EQ(HitBelow(0.0f), 1u) << "exactly on the upper plate's top face";
  EXPECT_EQ(HitBelow(-0.5f), 1u) << "inside the upper plate";
  EXPECT_EQ(HitBelow(-1.0f), 1u) << "exactly on its bottom face";
  const auto hit = world.RayCast({0.0f, -0.5f, 0.0f}, DOWN, 10.0f);
  ASSERT_TRUE(hit.has_value());
  // Measured from the ray's start to the lower plate's top: from -0.5 down to -2.
  EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);

  // Just above a surface it is hit, at the right distance.
  const auto close = world.RayCast({0.0f, 0.002f, 0.0f}, DOWN, 10.0f);
  // The counterpart of the starts above: skipping a volume the ray starts on must not reach as far
  // as 0.002 above it.
  ASSERT_TRUE(close.has_value());
  EXPECT_EQ(close->volume, upper);
  EXPECT_NEAR(close->distance, 0.002f, 1e-5f);
}

TEST_F(StackedBoxes, RayPassesTriggersAndDisabledVolumes) {
  const VolumeId gem =
      world.Add({.shape = VolumeShape::Sphere, .isTrigger = true, .userData = 3}, {0.0f, 1.0f, 0.0f}, IDENTITY, ONE);
  // The gem lies between the ray's start and the upper plate, so a result of 3 would mean that
  // triggers block rays.
  EXPECT_EQ(HitBelow(3.0f), 2u) << "the trigger above the plates";

  world.SetEnabled(upper, false);
  EXPECT_FALSE(world.IsEnabled(upper));
  EXPECT_EQ(HitBelow(3.0f), 1u);
  world.SetEnabled(upper, true);
  EXPECT_EQ(HitBelow(3.0f), 2u);

  // Goes through disabling and enabling once more, since coming back must not turn the trigger
  // into a ray target.
  world.SetEnabled(gem, false);
  world.SetEnabled(gem, true);
  EXPECT_EQ(HitBelow(3.0f), 2u) << "an enabled trigger is still no target";
}

TEST_F(StackedBoxes, TheBallsOwnSphereIsNotHitFromItsCentre) {
  // The ball rests on the upper plate: centre at 0.5, radius 0.5. A ray from its centre therefore
  // meets the plate after 0.5, as a ground probe would.
  const VolumeId ball =
      world.Add({.shape = VolumeShape::Sphere, .isMoving = true, .userData = 9}, {0.0f, 0.5f, 0.0f}, IDENTITY, ONE);
  const auto hit = world.RayCast({0.0f, 0.5f, 0.0f}, DOWN, 2.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->volume, upper);
  EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);

  // From outside, the ball is a target like any solid volume.
  const auto fromAbove = world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, 10.0f);
  ASSERT_TRUE(fromAbove.has_value());
  EXPECT_EQ(fromAbove->volume, ball);
  // From y = 3 to the ball's top at y = 1.
  EXPECT_NEAR(fromAbove->distance, 2.0f, 1e-4f);
}

TEST_F(StackedBoxes, MovedVolumeIsFoundWhereItWentNotWhereItWas) {
  // The plate now covers x from 8 to 12, so the ray at x = 0 falls through to the lower plate.
  world.SetTransform(upper, {10.0f, -0.5f, 0.0f}, IDENTITY, ONE);
  EXPECT_EQ(HitBelow(3.0f), 1u);
  EXPECT_TRUE(world.RayCast({10.0f, 3.0f, 0.0f}, DOWN, 10.0f));
}

// A volume keeps its sizes while only its place and turn change, and takes new ones with a new scale;
// one that only turns keeps its place, or turns its centre round when that is off its object.
TEST(CollisionWorldScale, ARescaledVolumeTakesItsNewSizeAndATurnedOneKeepsIt) {
  for (const VolumeShape shape : {VolumeShape::Box, VolumeShape::Sphere}) {
    SCOPED_TRACE(shape == VolumeShape::Box ? "box" : "sphere");
    CollisionWorld world;
    const VolumeId v = world.Add({.shape = shape}, {}, IDENTITY, ONE);
    const auto hits = [&](float x, float z) { return world.RayCast({x, 5.0f, z}, DOWN, 10.0f).has_value(); };
    const Vec3 long3{3.0f, 1.0f, 1.0f};
    // With scale 3 along x the box reaches 1.5 in x and still 0.5 in z, while the sphere's radius
    // becomes 1.5. The probe at 1.4 is inside both.
    world.SetTransform(v, {}, IDENTITY, long3);
    EXPECT_TRUE(hits(1.4f, 0.0f));
    // Just the turn changes. The box's long side now lies along z, so the probe at x = 1.4 misses
    // it but still hits the sphere.
    world.SetTransform(v, {}, Yaw(90.0f), long3);
    EXPECT_EQ(hits(0.0f, 1.4f), true);
    EXPECT_EQ(hits(1.4f, 0.0f), shape == VolumeShape::Sphere) << "a sphere takes the largest scale every way";
    // Place and scale change while the turn stays. The volume is back to one unit wide and covers
    // x from 0 to 1, so 0.95 is inside and the old reach along z is gone.
    world.SetTransform(v, {0.5f, 0.0f, 0.0f}, Yaw(90.0f), ONE);
    EXPECT_FALSE(hits(0.0f, 1.4f));
    EXPECT_TRUE(hits(0.95f, 0.0f));
  }
  // A volume off its object's centre that only turns takes its centre round with it.
  CollisionWorld world;
  const VolumeId v = world.Add({.center = {1.0f, 0.0f, 0.0f}}, {}, IDENTITY, ONE);
  // Place and scale are unchanged, so the turn alone has to carry the centre from (1, 0, 0) to (0,
  // 0, -1).
  world.SetTransform(v, {}, Yaw(90.0f), ONE);
  EXPECT_TRUE(world.RayCast({0.0f, 5.0f, -1.0f}, DOWN, 10.0f).has_value());
  EXPECT_FALSE(world.RayCast({1.0f, 5.0f, 0.0f}, DOWN, 10.0f).has_value());
}

// A box's broadphase bounds are worked out without a call into its shape, as Bullet's box works them
// out: the same bits, or a bridge's leaf would move in the tree where it did not before.
TEST(CollisionWorldBounds, ABoxIsBoundedAsBulletsOwnBoxBoundsIt) {
  btBoxShape box(btVector3(2.0f, 0.25f, 0.6f));
  // With no margin on either side, the two results can differ only through their arithmetic.
  box.setMargin(0.0f);
  for (int i = 0; i < 300; ++i) {
    // Steps of 0.37 radians run through more than 17 turns, with a changing axis and position. The
    // axis keeps a y of 1, so it is never zero when normalized.
    const float a = 0.37f * static_cast<float>(i);
    const btTransform t(btQuaternion(btVector3(std::sin(a), 1.0f, 0.3f * std::cos(a)).normalized(), a),
                        btVector3(10.0f * std::cos(a), 0.1f * static_cast<float>(i), -3.0f + a));
    btVector3 bulletMin, bulletMax, min, max;
    box.getAabb(t, bulletMin, bulletMax);
    btTransformAabb(box.getHalfExtentsWithoutMargin(), 0.0f, t, min, max);
    EXPECT_TRUE(min == bulletMin && max == bulletMax) << i;
  }
}

// Probes straight down onto one volume, each with whether it must hit.
struct ShapeCase {
  // Also becomes the last part of the test's name, so GoogleTest needs it unique and made of
  // letters, digits or underscores.
  const char* name;
  VolumeDesc desc;
  Quat rotation;
  Vec3 scale;
  Vec3 probe;  // x and z of the ray; y is where it starts
  bool hit;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapedVolume : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapedVolume, RayHitsExactlyWithinItsShape) {
  const ShapeCase& c = GetParam();
  CollisionWorld world;
  world.Add(c.desc, {0.0f, 0.0f, 0.0f}, c.rotation, c.scale);
  // The probes start at y = 5 and go down 20, far past each volume, so x and z alone decide the
  // outcome.
  EXPECT_EQ(world.RayCast(c.probe, DOWN, 20.0f).has_value(), c.hit);
}

const VolumeDesc LONG_BOX{.halfExtents = {2.0f, 0.5f, 0.5f}};  // 4 long along its local x
const VolumeDesc OFFSET_BOX{.center = {1.0f, 0.0f, 0.0f}};     // unit box, its centre off the object
const VolumeDesc BALL{.shape = VolumeShape::Sphere, .radius = 0.5f};

// Worked cases: "CentreIsScaled" doubles both the offset and the half size in x, so the box covers
// 1 to 3 and 2.9 hits. "MirroredBox" has the size of scale 4, reaching x = 2.
// "SphereCornerOfItsBox" probes 0.57 from the centre, inside the bounding box but outside the
// radius of 0.5. "SphereTakesLargestScale" gets radius 1.5 from the y scale alone. "FlatBox" has
// no height and must still be hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapedVolume,
    ::testing::Values(ShapeCase{"LongBoxAlongX", LONG_BOX, IDENTITY, ONE, {1.9f, 5.0f, 0.0f}, true},
                      ShapeCase{"LongBoxNotAlongZ", LONG_BOX, IDENTITY, ONE, {0.0f, 5.0f, 1.0f}, false},
                      ShapeCase{"YawedLongBoxAlongZ", LONG_BOX, Yaw(90.0f), ONE, {0.0f, 5.0f, 1.9f}, true},
                      ShapeCase{"YawedLongBoxNotAlongX", LONG_BOX, Yaw(90.0f), ONE, {1.0f, 5.0f, 0.0f}, false},
                      ShapeCase{"ScaledBoxInside", {}, IDENTITY, {4.0f, 1.0f, 2.0f}, {1.95f, 5.0f, 0.95f}, true},
                      ShapeCase{"ScaledBoxBeyondX", {}, IDENTITY, {4.0f, 1.0f, 2.0f}, {2.05f, 5.0f, 0.0f}, false},
                      ShapeCase{"ScaledBoxBeyondZ", {}, IDENTITY, {4.0f, 1.0f, 2.0f}, {0.0f, 5.0f, 1.05f}, false},
                      ShapeCase{"MirroredBox", {}, IDENTITY, {-4.0f, 1.0f, 2.0f}, {1.95f, 5.0f, 0.0f}, true},
                      ShapeCase{"FlatBox", {}, IDENTITY, {1.0f, 0.0f, 1.0f}, {0.0f, 5.0f, 0.0f}, true},
                      ShapeCase{"CentreIsScaled", OFFSET_BOX, IDENTITY, {2.0f, 1.0f, 1.0f}, {2.9f, 5.0f, 0.0f}, true},
                      ShapeCase{"CentreLeavesObject", OFFSET_BOX, IDENTITY, ONE, {0.0f, 5.0f, 0.0f}, false},
                      ShapeCase{"CentreIsRotated", OFFSET_BOX, Yaw(90.0f), ONE, {0.0f, 5.0f, -1.0f}, true},
                      ShapeCase{"SphereRim", BALL, IDENTITY, ONE, {0.45f, 5.0f, 0.0f}, true},
                      ShapeCase{"SphereCornerOfItsBox", BALL, IDENTITY, ONE, {0.4f, 5.0f, 0.4f}, false},
                      ShapeCase{
                          "SphereTakesLargestScale", BALL, IDENTITY, {1.0f, 3.0f, 1.0f}, {1.4f, 5.0f, 0.0f}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CollisionWorldIds, StaleAndInvalidIdsAreReportedAndChangeNothing) {
  CollisionWorld world;
  const VolumeId first = world.Add({.userData = 1}, {0.0f, -0.5f, 0.0f}, IDENTITY, ONE);
  world.Remove(first);
  // Takes over the freed index under a new generation, so the old id now points at a live slot and
  // differs from the new id only in its generation.
  const VolumeId second = world.Add({.userData = 2}, {0.0f, -0.5f, 0.0f}, IDENTITY, ONE);
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  EXPECT_NE(second, first);
  EXPECT_EQ(world.VolumeCount(), 1u);

  LogCapture log;
  // If the generation were ignored, the calls on `first` would move, disable or remove the second
  // volume.
  world.SetTransform(first, {50.0f, 0.0f, 0.0f}, IDENTITY, ONE);
  world.SetEnabled(first, false);
  EXPECT_FALSE(world.IsEnabled(first));
  world.Remove(first);
  world.Remove(VolumeId{});
  world.SetEnabled(VolumeId{.index = 99, .generation = 1}, false);
  // One error for each of the six calls above, the IsEnabled query included.
  EXPECT_EQ(log.ErrorCount(), 6);
  EXPECT_TRUE(log.Contains("physics: Remove of an unknown or removed volume (index 0, generation 0)"));

  EXPECT_EQ(world.VolumeCount(), 1u);
  EXPECT_TRUE(world.IsEnabled(second));
  const auto hit = world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->volume, second);
}

TEST(CollisionWorldInput, UnusableNumbersAreReportedAndIgnored) {
  CollisionWorld world;
  const float inf = std::numeric_limits<float>::infinity();
  LogCapture log;
  // Four ways to be refused: a position that is not a number, a quaternion of length zero that
  // cannot be normalized, a negative half extent and an infinite radius. Each returns an invalid
  // id, logs one error and adds no volume.
  EXPECT_FALSE(world.Add({}, {NAN_F, 0.0f, 0.0f}, IDENTITY, ONE).IsValid());
  EXPECT_FALSE(world.Add({}, {}, Quat(0.0f, 0.0f, 0.0f, 0.0f), ONE).IsValid());
  EXPECT_FALSE(world.Add({.halfExtents = {1.0f, -1.0f, 1.0f}}, {}, IDENTITY, ONE).IsValid());
  EXPECT_FALSE(world.Add({.shape = VolumeShape::Sphere, .radius = inf}, {}, IDENTITY, ONE).IsValid());
  EXPECT_EQ(world.VolumeCount(), 0u);
  EXPECT_EQ(log.ErrorCount(), 4);

  const VolumeId box = world.Add({}, {0.0f, -0.5f, 0.0f}, IDENTITY, ONE);
  world.SetTransform(box, {0.0f, NAN_F, 0.0f}, IDENTITY, ONE);
  // The position here is usable and only the scale is bad. The ray at x = 0 below shows that the
  // whole call is refused, not just the bad part.
  world.SetTransform(box, {20.0f, -0.5f, 0.0f}, IDENTITY, {1.0f, inf, 1.0f});
  world.SetTransform(box, {20.0f, -0.5f, 0.0f}, Quat(NAN_F, 0.0f, 0.0f, 0.0f), ONE);
  EXPECT_EQ(log.ErrorCount(), 7);
  EXPECT_TRUE(world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, 10.0f)) << "the box stays where it was";

  EXPECT_FALSE(world.RayCast({NAN_F, 3.0f, 0.0f}, DOWN, 10.0f));
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.0f}, Vec3(0.0f), 10.0f));
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, NAN_F));
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, -1.0f));
  // Four refused rays on top of the earlier 7 errors: a bad origin, a zero direction, a length
  // that is not a number and a negative length.
  EXPECT_EQ(log.ErrorCount(), 11);

  // Infinity is refused as a size or scale but accepted as a length, and zero length is a plain
  // miss. Neither adds an error, so the count stays at 11.
  EXPECT_TRUE(world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, inf)) << "an endless ray is fine";
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.0f}, DOWN, 0.0f)) << "a zero-length ray simply hits nothing";
  world.UpdateContacts();
  EXPECT_EQ(log.ErrorCount(), 11);
}

TEST(CollisionWorldSetDesc, NewSettingsKeepTheIdAndStaticVolumesStillNeverPair) {
  CollisionWorld world;
  // The trigger and the crate overlap from the start, but neither is moving, so no pair may form.
  world.Add({.shape = VolumeShape::Sphere, .isTrigger = true, .userData = 1}, {}, IDENTITY, ONE);
  const VolumeId crate = world.Add({.userData = 2}, {0.5f, 0.0f, 0.0f}, IDENTITY, ONE);
  world.UpdateContacts();
  EXPECT_EQ(world.PairCount(), 0);
  // Also checks the id and user data, so a hit on some other volume does not pass for the crate.
  auto hitsCrate = [&](float x) {
    const auto hit = world.RayCast({x, 3.0f, 0.0f}, DOWN, 10.0f);
    return hit && hit->volume == crate && hit->userData == 2;
  };

  // Turning the crate into a moving volume must create the pair that was held back while both were
  // static, and with it the contact.
  world.SetDesc(crate, {.isMoving = true, .userData = 2});
  const auto began = world.UpdateContacts();
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0].other, crate);
  const VolumeDesc LONG_MOVING{.halfExtents = {2.0f, 0.5f, 0.5f}, .isMoving = true, .userData = 2};
  // The crate now covers x from -1.5 to 2.5. The contact already existed, so the resize must not
  // report it as new.
  world.SetDesc(crate, LONG_MOVING);
  EXPECT_EQ(world.UpdateContacts().size(), 0u) << "the contact held through the change";
  EXPECT_TRUE(hitsCrate(2.3f));

  world.SetDesc(crate, {.halfExtents = {2.0f, 0.5f, 0.5f}, .userData = 2});  // static again
  EXPECT_EQ(world.UpdateContacts().size(), 0u);
  // Becoming static drops the pair again, although the two still overlap. Rays still find the
  // crate.
  EXPECT_EQ(world.PairCount(), 0);
  EXPECT_TRUE(hitsCrate(2.3f));

  LogCapture log;
  // Refused because a volume's shape cannot change from box to sphere. The next two calls fail for
  // a negative size and for an unknown id.
  world.SetDesc(crate, {.shape = VolumeShape::Sphere, .radius = 5.0f, .userData = 2});
  world.SetDesc(crate, {.halfExtents = {1.0f, -1.0f, 1.0f}, .userData = 2});
  world.SetDesc(VolumeId{}, LONG_MOVING);
  EXPECT_EQ(log.ErrorCount(), 3);
  EXPECT_TRUE(hitsCrate(2.3f)) << "left as it was";
  // Just past the crate's edge at 2.5. The refused sphere of radius 5 would have covered this
  // point.
  EXPECT_FALSE(hitsCrate(2.6f));
  EXPECT_EQ(world.VolumeCount(), 2u);
}

TEST(CollisionWorldEnabled, DisabledVolumesLeaveTheBroadphaseAndComeBackAsTheyAreNow) {
  CollisionWorld world;
  const VolumeId ball =
      world.Add({.shape = VolumeShape::Sphere, .isMoving = true, .userData = 1}, {0.0f, 0.5f, 0.0f}, IDENTITY, ONE);
  // A pool of pieces and gems, all under the ball and all disabled: the pieces added so.
  std::vector<VolumeId> pool;
  for (int i = 0; i < 20; ++i) {
    pool.push_back(world.Add({.halfExtents = {2.0f, 0.5f, 1.0f}}, {0.0f, -0.5f, 0.0f}, IDENTITY, ONE, false));
    pool.push_back(world.Add({.isTrigger = true}, {0.0f, 0.5f, 0.0f}, IDENTITY, ONE));
    world.SetEnabled(pool.back(), false);
  }
  EXPECT_EQ(world.UpdateContacts().size(), 0u);
  EXPECT_EQ(world.PairCount(), 0) << "nothing pairs with a disabled volume";
  EXPECT_EQ(world.BroadphaseCount(), 1);
  EXPECT_EQ(world.VolumeCount(), 41u);
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.8f}, DOWN, 5.0f));

  // Moved and changed while disabled: enabled, each is found where it is now, as it is now.
  const VolumeId plane = pool[0];
  const VolumeId gem = pool[1];
  world.SetTransform(plane, {10.0f, -0.5f, 0.0f}, IDENTITY, ONE);
  world.SetDesc(gem, {.halfExtents = {1.0f, 1.0f, 1.0f}, .isTrigger = true});
  world.SetTransform(gem, {11.5f, 0.5f, 0.0f}, IDENTITY, ONE);
  const VolumeId together[] = {plane, gem, gem};  // enabled at once; the second time changes nothing
  world.Enable(together);
  world.SetEnabled(gem, true);
  EXPECT_EQ(world.BroadphaseCount(), 3);
  EXPECT_TRUE(world.Validate());
  // The probes pass beside the ball.
  EXPECT_FALSE(world.RayCast({0.0f, 3.0f, 0.8f}, DOWN, 10.0f)) << "not where it was";
  const auto hit = world.RayCast({10.0f, 3.0f, 0.8f}, DOWN, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->volume, plane);
  world.SetTransform(ball, {10.0f, 0.5f, 0.0f}, IDENTITY, ONE);
  const auto began = world.UpdateContacts();
  ASSERT_EQ(began.size(), 1u) << "the grown gem reaches the ball";
  EXPECT_EQ(began[0].trigger, gem);

  // A moving volume leaves and comes back too, and finds its pairs again.
  world.SetEnabled(ball, false);
  world.UpdateContacts();
  EXPECT_EQ(world.PairCount(), 0);
  world.SetEnabled(ball, true);
  EXPECT_EQ(world.UpdateContacts().size(), 1u);
  EXPECT_EQ(world.PairCount(), 2);

  // Made moving while disabled: enabled, it pairs as a moving volume and touches a trigger.
  const VolumeId crate = pool[4];
  world.SetDesc(crate, {.halfExtents = {2.0f, 0.5f, 1.0f}, .isMoving = true});
  world.SetEnabled(pool[5], true);
  world.SetEnabled(crate, true);
  const auto touched = world.UpdateContacts();
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0].trigger, pool[5]);
  EXPECT_EQ(touched[0].other, crate);

  world.Remove(pool[2]);  // disabled
  world.Remove(plane);    // enabled
  EXPECT_EQ(world.VolumeCount(), 39u);
  EXPECT_EQ(world.BroadphaseCount(), 4);
  EXPECT_FALSE(world.RayCast({10.0f, 3.0f, 0.8f}, DOWN, 10.0f));
}

// Where a box of half extents (2, h, 0.25) at the origin, turned `yaw` degrees, comes nearest to a
// point in the ground plane: the distance across the box's own axes.
float DistanceToYawedBar(float yaw, float x, float z) {
  // Undoing the turn puts the point on the bar's own axes, where the overshoot past each half
  // extent is clamped to zero. A point on the bar thus gives 0, and (-0.3, -1.9) at yaw 0 gives
  // 1.9 - 0.25 = 1.65.
  const Vec3 local = glm::inverse(Yaw(yaw)) * Vec3(x, 0.0f, z);
  const float dx = std::max(std::abs(local.x) - 2.0f, 0.0f);
  const float dz = std::max(std::abs(local.z) - 0.25f, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

// A bar swung a quarter turn about its centre in steps, as a bridge swings: rays find it exactly
// where it is at every step, a ball beside it is touched exactly when the bar reaches it, and
// once the bar has stopped nothing of its swing is left in the broadphase.
TEST(CollisionWorldSwing, ASwingingVolumeIsFoundExactlyWhereItIsAtEveryStep) {
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    CollisionWorld world;
    const VolumeId bar = world.Add({.halfExtents = {2.0f, 0.25f, 0.25f}, .isTrigger = trigger}, {}, IDENTITY, ONE);
    const Vec3 ballAt{-0.3f, 0.0f, -1.9f};  // clear of the probes
    world.Add({.shape = VolumeShape::Sphere, .radius = 0.5f, .isMoving = true}, ballAt, IDENTITY, ONE);
    EXPECT_EQ(world.UpdateContacts().size(), 0u);
    // Keeps the first angle at which the ball is reached; -1 means not yet.
    int touchedAt = -1;
    for (int yaw = 0; yaw <= 90; yaw += 5) {
      world.SetTransform(bar, {}, Yaw(static_cast<float>(yaw)), ONE);
      const size_t began = world.UpdateContacts().size();
      // This independent calculation gives about 0.53 at 75 degrees and 0.38 at 80. With a ball
      // radius of 0.5 the contact therefore begins at 80.
      const bool touching = DistanceToYawedBar(static_cast<float>(yaw), ballAt.x, ballAt.z) <= 0.5f;
      if (touching && touchedAt < 0) touchedAt = yaw;
      // One contact is expected at the first touching step of the trigger run. Later steps
      // continue it, and a solid bar reports nothing because a contact needs a trigger.
      EXPECT_EQ(began, trigger && touchedAt == yaw ? 1u : 0u) << "at " << yaw;
      // The first probe is on the bar at the start and the second at the end of the swing. The
      // third is in a quarter the bar does not sweep and stays clear throughout.
      for (const Vec3 probe : {Vec3(1.8f, 3.0f, 0.0f), Vec3(0.0f, 3.0f, 1.8f), Vec3(1.2f, 3.0f, 1.2f)}) {
        const bool onBar = DistanceToYawedBar(static_cast<float>(yaw), probe.x, probe.z) == 0.0f;
        EXPECT_EQ(world.RayCast(probe, DOWN, 10.0f).has_value(), onBar && !trigger) << "at " << yaw;
      }
    }
    // Guards the loop's own logic: the touch must come during the swing, neither at the first step
    // nor not at all.
    EXPECT_GT(touchedAt, 0) << "the swing reaches the ball";
    world.SetTransform(bar, {}, Yaw(180.0f), ONE);  // back in line, beside the ball
    // The first update follows the jump to 180 degrees, the second finds the bar unmoved. The pair
    // count is read after both, since it depends on the bar being still.
    world.UpdateContacts();
    world.UpdateContacts();
    EXPECT_EQ(world.PairCount(), 0) << "the bar's leaf fits it again once it is still";
  }
}

// A gem-like trigger box at the origin and a ball that rolls through it along x.
class TriggerContacts : public ::testing::Test {
 protected:
  // The gem reaches 0.5 each way and the ball's radius is 0.5, so on the x axis they touch while
  // the ball's x is between -1 and 1. The ball starts well away, with no contact.
  void SetUp() override {
    gem = world.Add({.halfExtents = {0.5f, 0.5f, 0.5f}, .isTrigger = true, .userData = 10}, {}, IDENTITY, ONE);
    ball = world.Add({.shape = VolumeShape::Sphere, .radius = 0.5f, .isMoving = true, .userData = 20},
                     {-5.0f, 0.0f, 0.0f}, IDENTITY, ONE);
  }

  // The contacts that began, after the ball moved to x.
  size_t RollTo(float x) {
    // Each call is one move and one update, so the result counts new contacts and not those that
    // continue.
    world.SetTransform(ball, {x, 0.0f, 0.0f}, IDENTITY, ONE);
    return world.UpdateContacts().size();
  }

  CollisionWorld world;
  VolumeId gem, ball;
};

TEST_F(TriggerContacts, BeginsOnceWhileItLastsAndAgainAfterItEnded) {
  EXPECT_EQ(RollTo(-2.0f), 0u);
  world.SetTransform(ball, {-0.99f, 0.0f, 0.0f}, IDENTITY, ONE);
  const auto began = world.UpdateContacts();
  ASSERT_EQ(began.size(), 1u);
  // The two volumes are told apart by role: the trigger always goes in `trigger` and the mover in
  // `other`, each with its own user data.
  EXPECT_EQ(began[0].trigger, gem);
  EXPECT_EQ(began[0].other, ball);
  EXPECT_EQ(began[0].triggerUserData, 10u);
  EXPECT_EQ(began[0].otherUserData, 20u);

  size_t later = 0;
  // The ball crosses the whole gem in small steps and then rests for 30 updates. It overlaps
  // throughout, so none of this may count as a new contact.
  for (float x = -0.9f; x < 0.95f; x += 0.05f) later += RollTo(x);
  for (int frame = 0; frame < 30; ++frame) later += world.UpdateContacts().size();
  EXPECT_EQ(later, 0u) << "reported again while it lasted";

  // Leaving by as little as 0.01 has to end the contact. Otherwise the return to 0.9 would look
  // like a continuation and report nothing.
  EXPECT_EQ(RollTo(1.01f), 0u) << "just out";
  EXPECT_EQ(RollTo(0.9f), 1u) << "in again";
}

TEST_F(TriggerContacts, TriggerMovedOntoTheRestingBallBegins) {
  EXPECT_EQ(world.UpdateContacts().size(), 0u);
  // At y = 0.9 the gem's bottom is at 0.4, below the resting ball's top at 0.5. Here the trigger
  // moves and the ball does not.
  world.SetTransform(gem, {-5.0f, 0.9f, 0.0f}, IDENTITY, ONE);
  EXPECT_EQ(world.UpdateContacts().size(), 1u);
  world.SetTransform(gem, {-5.0f, 0.9f, 0.0f}, IDENTITY, ONE);  // put where it already is
  EXPECT_EQ(world.UpdateContacts().size(), 0u);
  // Half the height lifts the gem's bottom to 0.65, which is 0.15 clear of the ball. The contact
  // ends through scale alone, and restoring the scale begins it again.
  world.SetTransform(gem, {-5.0f, 0.9f, 0.0f}, IDENTITY, {1.0f, 0.5f, 1.0f});  // shrunk away from the ball
  EXPECT_EQ(world.UpdateContacts().size(), 0u);
  world.SetTransform(gem, {-5.0f, 0.9f, 0.0f}, IDENTITY, ONE);
  EXPECT_EQ(world.UpdateContacts().size(), 1u);
}

TEST_F(TriggerContacts, DisablingEitherVolumeEndsTheContact) {
  ASSERT_EQ(RollTo(0.0f), 1u);
  // Both roles are tried, since the contact must end whether the trigger or the mover is switched
  // off.
  for (const VolumeId id : {gem, ball}) {
    world.SetEnabled(id, false);
    EXPECT_EQ(world.UpdateContacts().size(), 0u);
    EXPECT_EQ(world.UpdateContacts().size(), 0u);
    world.SetEnabled(id, true);
    EXPECT_EQ(world.UpdateContacts().size(), 1u) << "begins again while overlapping";
  }
  // Off and on between two updates still ends it.
  world.SetEnabled(gem, false);
  // No update runs while the gem is off, so the contact must be dropped by the disabling itself
  // and not by a later comparison of overlaps.
  world.SetEnabled(gem, true);
  EXPECT_EQ(world.UpdateContacts().size(), 1u);
}

TEST_F(TriggerContacts, RemovedVolumeTakesItsContactAlong) {
  ASSERT_EQ(RollTo(0.0f), 1u);
  world.Remove(gem);
  EXPECT_EQ(world.UpdateContacts().size(), 0u);
  EXPECT_EQ(world.PairCount(), 0);
  // The new gem sits where the old one was. It still begins a contact of its own, so nothing of
  // the removed one may linger.
  gem = world.Add({.isTrigger = true}, {}, IDENTITY, ONE);
  EXPECT_EQ(world.UpdateContacts().size(), 1u);
}

// A trigger and a moving volume placed near each other, with whether they touch.
struct PairCase {
  const char* name;
  VolumeDesc trigger;
  VolumeDesc mover;
  Vec3 moverPosition;
  // Whether exactly one contact must begin at the first update after both are added.
  bool touching;
};
// Must stay in the namespace of PairCase for the same lookup as the printer above.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class TriggerPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(TriggerPair, ContactOnlyWhereTheShapesReallyMeet) {
  const PairCase& c = GetParam();
  CollisionWorld world;
  world.Add(c.trigger, {}, IDENTITY, ONE);
  world.Add(c.mover, c.moverPosition, IDENTITY, ONE);
  // Overlapping bounds are not enough: the count must follow the actual shapes, which the corner
  // cases tell apart.
  EXPECT_EQ(world.UpdateContacts().size(), c.touching ? 1u : 0u);
}

// These descriptions leave the sizes at their defaults, half a unit each way for boxes and radius
// 0.5 for spheres. The numbers in the cases below depend on that.
const VolumeDesc TRIGGER_BOX{.isTrigger = true};
const VolumeDesc TRIGGER_SPHERE{.shape = VolumeShape::Sphere, .isTrigger = true};
const VolumeDesc MOVING_SPHERE{.shape = VolumeShape::Sphere, .isMoving = true};
const VolumeDesc MOVING_BOX{.isMoving = true};
const VolumeDesc MOVING_TRIGGER{.shape = VolumeShape::Sphere, .isTrigger = true, .isMoving = true};
const VolumeDesc STATIC_SPHERE{.shape = VolumeShape::Sphere};
// Along the diagonal, a ball's bounding box meets the trigger's corner well before the ball does.
const Vec3 NEAR_CORNER{0.86f, 0.86f, 0.0f};  // 0.51 from the corner
const Vec3 AT_CORNER{0.8f, 0.8f, 0.0f};      // 0.42 from it

// The two sphere pairs lie 0.99 and 1.06 apart against a radius sum of 1. The last three cases fix
// the roles: two triggers make no contact, a moving trigger makes none with a static solid, and it
// does make one with a moving solid. The volume that is not the trigger has to be the moving one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPair,
    ::testing::Values(PairCase{"SphereInsideBox", TRIGGER_BOX, MOVING_SPHERE, {0.1f, 0.0f, 0.0f}, true},
                      PairCase{"SphereTouchingFace", TRIGGER_BOX, MOVING_SPHERE, {0.99f, 0.0f, 0.0f}, true},
                      PairCase{"SphereOffFace", TRIGGER_BOX, MOVING_SPHERE, {1.01f, 0.0f, 0.0f}, false},
                      PairCase{"SphereAtCorner", TRIGGER_BOX, MOVING_SPHERE, AT_CORNER, true},
                      PairCase{"SphereNearCornerOnly", TRIGGER_BOX, MOVING_SPHERE, NEAR_CORNER, false},
                      PairCase{"SphereInSphere", TRIGGER_SPHERE, MOVING_SPHERE, {0.7f, 0.7f, 0.0f}, true},
                      PairCase{"SphereBesideSphere", TRIGGER_SPHERE, MOVING_SPHERE, {0.75f, 0.75f, 0.0f}, false},
                      PairCase{"BoxInBox", TRIGGER_BOX, MOVING_BOX, {0.9f, 0.9f, 0.0f}, true},
                      PairCase{"BoxBesideBox", TRIGGER_BOX, MOVING_BOX, {1.02f, 0.0f, 0.0f}, false},
                      PairCase{"TwoTriggers", TRIGGER_BOX, MOVING_TRIGGER, {0.1f, 0.0f, 0.0f}, false},
                      PairCase{"MovingTriggerOnStaticSolid", STATIC_SPHERE, MOVING_TRIGGER, {0.1f, 0.0f, 0.0f}, false},
                      PairCase{"MovingTriggerOnMovingSolid", MOVING_TRIGGER, MOVING_SPHERE, {0.1f, 0.0f, 0.0f}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CollisionWorldPairs, StaticVolumesNeverPairEvenWhenOverlappingOrMoved) {
  CollisionWorld world;
  // A run of overlapping planes with gems sitting in them, and a bridge moved onto the planes.
  for (int i = 0; i < 10; ++i) {
    // Planes 4 long are placed every 3, so neighbours overlap by 1, and each gem straddles its
    // plane's top. There are plenty of overlaps, but only between static volumes.
    const float x = 3.0f * static_cast<float>(i);
    world.Add({.halfExtents = {2.0f, 0.5f, 1.0f}}, {x, -0.5f, 0.0f}, IDENTITY, ONE);
    world.Add({.shape = VolumeShape::Sphere, .isTrigger = true}, {x, 0.0f, 0.0f}, IDENTITY, ONE);
  }
  // Starts far below the planes, so that moving it onto them later is what creates the overlap.
  const VolumeId bridge = world.Add({.halfExtents = {2.0f, 0.5f, 1.0f}}, {0.0f, -50.0f, 0.0f}, IDENTITY, ONE);
  const VolumeId ball =
      world.Add({.shape = VolumeShape::Sphere, .isMoving = true}, {0.0f, 100.0f, 0.0f}, IDENTITY, ONE);
  world.UpdateContacts();
  EXPECT_EQ(world.PairCount(), 0) << "the ball is far from everything";

  // Moving a static volume by SetTransform does not make it a moving one, so it may not pair with
  // the planes and gems it now cuts through.
  world.SetTransform(bridge, {3.0f, -0.5f, 0.0f}, Yaw(30.0f), ONE);
  world.UpdateContacts();
  EXPECT_EQ(world.PairCount(), 0);

  world.SetTransform(ball, {0.0f, 0.5f, 0.0f}, IDENTITY, ONE);
  world.UpdateContacts();
  // The next plane starts at x = 1 and the turned bridge at about 0.77, both beyond the ball's
  // edge at 0.5, so neither adds a pair.
  EXPECT_EQ(world.PairCount(), 2) << "the plane and the gem under the ball";

  world.SetTransform(ball, {0.0f, 100.0f, 0.0f}, IDENTITY, ONE);
  world.UpdateContacts();
  EXPECT_EQ(world.PairCount(), 0) << "pairs go when the ball leaves";
}

// Every kind of change in a long mixed sequence, the world checked from scratch after each: the
// way a broken bookkeeping is caught where it broke, not at a wrong answer much later.
TEST(CollisionWorldValidate, EveryInvariantHoldsAfterEveryChange) {
  CollisionWorld world;
  engine::LogCapture log;
  std::mt19937 random(7);
  const auto uniform = [&random](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random);
  };
  std::vector<VolumeId> ids;
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const int what = ids.empty() ? 0 : static_cast<int>(random() % 9);
    const VolumeId id = ids.empty() ? VolumeId{} : ids[random() % ids.size()];
    const Vec3 at(uniform(-8, 8), uniform(-2, 2), uniform(-8, 8));
    const Quat turn = glm::angleAxis(uniform(0, 6.3f), glm::normalize(Vec3(uniform(-1, 1), 1, uniform(-1, 1))));
    const VolumeDesc desc{.shape = random() % 2 ? VolumeShape::Box : VolumeShape::Sphere,
                          .halfExtents = Vec3(uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)),
                          .radius = uniform(0.1f, 1.5f),
                          .center = random() % 3 ? Vec3(0.0f) : Vec3(uniform(-1, 1), 0, 0),
                          .isTrigger = random() % 4 == 0,
                          .isMoving = random() % 3 == 0,
                          .userData = static_cast<uint64_t>(step + 1)};
    switch (what) {
      case 0:
        ids.push_back(world.Add(desc, at, turn, Vec3(uniform(0.5f, 2)), random() % 4 != 0));
        break;
      case 1:
        world.Remove(id);
        std::erase(ids, id);
        break;
      case 2:
      case 3:
        world.SetTransform(id, at, turn, Vec3(uniform(0.5f, 2)));
        break;
      case 4:
        world.SetDesc(id, desc);  // a change of shape kind is refused: that too keeps every invariant
        break;
      case 5:
        if (random() % 2 == 0) {
          world.SetEnabled(id, !world.IsEnabled(id));
        } else {  // a few at once, as a sync switches on what came since the last one
          std::vector<VolumeId> some;
          for (int k = static_cast<int>(random() % 6); k > 0; --k) some.push_back(ids[random() % ids.size()]);
          world.Enable(some);
        }
        break;
      case 6:
        world.RayCast(at, DOWN, uniform(0, 10));
        break;
      default:
        world.UpdateContacts();
        break;
    }
    ASSERT_TRUE(world.Validate());
  }
  EXPECT_EQ(log.Count("physics invalid"), 0);
}

}  // namespace
}  // namespace engine
