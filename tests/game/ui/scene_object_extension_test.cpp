// Scene-object shorthands: fetch-or-add, child lookups out of range, transforms in the right space,
// anchored positions, animators restarted at once, click handlers, show and hide.
#include "game/ui/scene_object_extension.h"

#include <gtest/gtest.h>

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/recorder.h"
#include "tests/support/stamped_log.h"

namespace quintara {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::testing::StampedContains;
using engine::testing::StampedCount;

// Each test starts from a fresh world holding a single object, root, and builds whatever else it
// needs. Members are initialised in declaration order, so world has to stay above root, which is
// created in it.
struct SceneObjectExtensionTest : ::testing::Test {
  engine::testing::Journal journal;  // outlives the world, whose end its recorders still note
  engine::World world{engine::testing::TestWorld()};
  GameObject& root = world.CreateObject("root");
};

// Identity is checked by address: the second call must return the very component the first one
// added, and the component count of 1 shows that no duplicate was attached.
TEST_F(SceneObjectExtensionTest, GetAddsOnceAndThenReturnsTheSameComponent) {
  EXPECT_EQ(root.GetComponent<engine::Image>(), nullptr);
  engine::Image& first = SceneObjectExtension::Get<engine::Image>(root);
  EXPECT_EQ(&SceneObjectExtension::Get<engine::Image>(root), &first);
  EXPECT_EQ(root.Components().size(), 1u);
}

TEST_F(SceneObjectExtensionTest, GetOnAChildOutsideTheChildrenLogsAndGivesNothing) {
  GameObject& first = world.CreateObject("first", &root);
  world.CreateObject("second", &root);
  // With an index, Get returns a pointer instead of a reference, since the child may not exist.
  // The Image is added to the child, not to root.
  engine::Image* added = SceneObjectExtension::Get<engine::Image>(root, 0);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added, first.GetComponent<engine::Image>());
  EXPECT_EQ(SceneObjectExtension::Get<engine::Image>(root, 0), added);

  // With two children the valid indices are 0 and 1, so these are one below the range, the first
  // past its end and one far beyond.
  for (const int childIdx : {-1, 2, 100}) {
    SCOPED_TRACE(childIdx);
    // A new capture for each index keeps the expected count of one error from adding up over the
    // loop.
    engine::LogCapture log;
    EXPECT_EQ(SceneObjectExtension::Get<engine::Image>(root, childIdx), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(StampedContains(
        log, "\"root\" has no child " + std::to_string(childIdx) + " (2 children); no component fetched"));
  }
  engine::LogCapture log;
  EXPECT_EQ(SceneObjectExtension::Get<engine::Image>(first, 0), nullptr);  // no children at all
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(SceneObjectExtensionTest, GetChildSearchesActiveDescendantsDepthFirst) {
  GameObject& hidden = world.CreateObject("hidden", &root);
  // This Image comes first among root's children, so a search that ignored the active state would
  // return it instead of deep.
  hidden.AddComponent<engine::Image>();
  hidden.SetActive(false);
  GameObject& branch = world.CreateObject("branch", &root);
  engine::Image& deep = world.CreateObject("deep", &branch).AddComponent<engine::Image>();
  // Later sits nearer to root than deep does, so a breadth-first search would find it first.
  // Depth-first finishes branch before moving on.
  world.CreateObject("later", &root).AddComponent<engine::Image>();
  EXPECT_EQ(SceneObjectExtension::GetChild<engine::Image>(root), &deep);
  EXPECT_EQ(SceneObjectExtension::GetChild<engine::Button>(root), nullptr);
  // The object the search starts from is held to the same rule: hidden has an Image of its own,
  // but is inactive.
  EXPECT_EQ(SceneObjectExtension::GetChild<engine::Image>(hidden), nullptr);
}

TEST_F(SceneObjectExtensionTest, TransformsAreSetInTheirOwnSpaces) {
  // The parent is moved and turned so that local and world values differ for the child. With root
  // left at the origin, a mix-up of spaces would go unnoticed.
  root.transform.SetPosition({10, 0, 0});
  root.transform.SetEulerAngles({0, 90, 0});
  GameObject& child = world.CreateObject("child", &root);

  SceneObjectExtension::SetSceneObjectPosition(child, {1, 2, 3});
  EXPECT_EQ(child.transform.LocalPosition(), Vec3(1, 2, 3));
  const engine::Quat world30 = engine::EulerToQuat({0, 0, 30});
  SceneObjectExtension::SetSceneObjectRotation(child, world30);
  // A quaternion and its negation are the same rotation, hence the absolute value. Rotation is set
  // in world space: stored as local under the 90 degree parent, it would give about 0.71 here, not
  // 1.
  EXPECT_NEAR(std::abs(glm::dot(child.transform.Rotation(), world30)), 1.0f, 1e-5f);
  SceneObjectExtension::SetSceneObjectScale(child, {2, 2, 2});
  EXPECT_EQ(child.transform.LocalScale(), Vec3(2));

  // Only the parts asked for change.
  SceneObjectExtension::SetSceneObjectTransform(child, {5, 5, 5}, engine::EulerToQuat({0, 0, 0}), {3, 3, 3},
                                                /*changePos=*/true, /*changeRot=*/false, /*changeLocal=*/false);
  EXPECT_EQ(child.transform.LocalPosition(), Vec3(5));
  EXPECT_NEAR(std::abs(glm::dot(child.transform.Rotation(), world30)), 1.0f, 1e-5f);
  EXPECT_EQ(child.transform.LocalScale(), Vec3(2));

  SceneObjectExtension::Reset(child);
  EXPECT_EQ(child.transform.LocalPosition(), Vec3(0));
  // Quat takes w first, so this is the identity. Reset clears the local values, which leaves the
  // child with root's position and 90 degree turn, not at the world's origin.
  EXPECT_EQ(child.transform.LocalRotation(), engine::Quat(1, 0, 0, 0));
  EXPECT_EQ(child.transform.LocalScale(), Vec3(1));
}

TEST_F(SceneObjectExtensionTest, AnchoredPositionsNeedARectAndSayWhenThereIsNone) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  SceneObjectExtension::SetAnchorPosition(root, Vec2(4, -5));
  EXPECT_EQ(SceneObjectExtension::GetAnchoredPosition(root), Vec2(4, -5));
  EXPECT_EQ(SceneObjectExtension::GetAnchorPosition(root), Vec2(4, -5));
  SceneObjectExtension::SetAnchorPosition3D(root, Vec3(1, 2, 3));
  EXPECT_EQ(rect.AnchoredPosition3D(), Vec3(1, 2, 3));
  // The rect holds a z of 3, yet this getter answers 0, so depth does not survive a round trip
  // through the extension. Read it from the rect.
  EXPECT_EQ(SceneObjectExtension::GetAnchorPosition3D(root), Vec3(1, 2, 0));

  GameObject& plain = world.CreateObject("plain");
  engine::LogCapture log;
  SceneObjectExtension::SetAnchoredPosition(plain, Vec2(1, 1));
  SceneObjectExtension::SetAnchoredPosition(plain, Vec3(1, 1, 1));
  // The Vec2 and Vec3 overloads log the same line, one each.
  EXPECT_EQ(StampedCount(log, "\"plain\" has no RectTransform; its anchored position is not set"), 2);
  // Zero is also a valid position, so the result alone does not tell a missing rect from one at
  // its anchor.
  EXPECT_EQ(SceneObjectExtension::GetAnchoredPosition(plain), Vec2(0));
  EXPECT_EQ(SceneObjectExtension::GetAnchorPosition3D(plain), Vec3(0));
}

TEST_F(SceneObjectExtensionTest, PlayerAnimatorRestartsEveryActiveAnimatorWithItsFirstPoseAtOnce) {
  // Pop's time starts at 0, so a value still at -1 means its pose function has never run.
  float shown = -1.0f, hiddenShown = -1.0f;
  // Pop writes its time through a reference to the caller's float, which must therefore stay alive
  // for as long as the world is stepped.
  auto addAnimator = [](GameObject& on, float& pose) {
    auto& animator = on.AddComponent<engine::Animator>();
    animator.AddState(
        "Idle", [](float) {}, 1.0f, true);
    animator.AddState(
        "Pop", [&pose](float t) { pose = t; }, 1.0f, false);
  };
  addAnimator(world.CreateObject("icon", &root), shown);
  GameObject& hidden = world.CreateObject("hidden", &root);
  addAnimator(hidden, hiddenShown);
  hidden.SetActive(false);
  for (int i = 0; i < 30; ++i) world.Step();

  EXPECT_EQ(&SceneObjectExtension::PlayerAnimator(root, "Pop"), &root);
  EXPECT_EQ(shown, 0.0f);  // before any frame has run
  EXPECT_EQ(hiddenShown, -1.0f);
  EXPECT_TRUE(root.transform.Child(0)->GetComponent<engine::Animator>()->IsInState("Pop"));
  for (int i = 0; i < 30; ++i) world.Step();
  // Thirty frames of 1/60 s put the one-second state at 0.5. The tolerance is slightly more than
  // one frame, about 0.017.
  EXPECT_NEAR(shown, 0.5f, 0.02f);
}

TEST_F(SceneObjectExtensionTest, OnClickAddsOneMoreListenerEachCall) {
  auto& button = root.AddComponent<engine::Button>();
  int plain = 0;
  GameObject* clicked = nullptr;
  SceneObjectExtension::OnClick(root, [&] { ++plain; });
  SceneObjectExtension::OnClick(root, [&] { ++plain; });
  // This form passes the handler the object OnClick was called on, so one handler can serve
  // several buttons.
  SceneObjectExtension::OnClick(root, [&](GameObject& go) { clicked = &go; });
  button.Click();
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(clicked, &root);

  GameObject& plainObject = world.CreateObject("label");
  engine::LogCapture log;
  // Unlike Get, OnClick does not add the component it needs: without a Button the handler is
  // dropped and the log says so.
  SceneObjectExtension::OnClick(plainObject, [&] { ++plain; });
  EXPECT_TRUE(StampedContains(log, "\"label\" has no Button; click handler not added"));
}

TEST_F(SceneObjectExtensionTest, ShowAndHideChangeOnlyWhatIsNotAlreadySo) {
  auto& recorder = root.AddComponent<engine::testing::Recorder>();
  // The journal is attached after the recorder has been added, so nothing from the adding itself
  // is noted in it and it starts empty.
  recorder.journal = &journal;
  SceneObjectExtension::Show(root);
  // The root is already active, so Show has nothing to change and no enable is noted.
  EXPECT_TRUE(journal.empty());
  SceneObjectExtension::Hide(root);
  SceneObjectExtension::Hide(root);
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(journal, engine::testing::Journal({"r:disable"}));
  SceneObjectExtension::Show(root);
  SceneObjectExtension::Show(root);
  EXPECT_TRUE(root.ActiveSelf());
  // Comparing the whole journal checks the order as well as the absence of repeats: four calls
  // since the empty check, two entries.
  EXPECT_EQ(journal, engine::testing::Journal({"r:disable", "r:enable"}));
}

}  // namespace
}  // namespace quintara
