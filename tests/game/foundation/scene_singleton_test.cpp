// One scene singleton per world: found in the scene, made on first use, gone with its object.
#include "game/foundation/scene_singleton.h"

#include <gtest/gtest.h>

#include "game/services/ad_manager.h"

namespace quintara {
namespace {

class Popup final : public SceneSingleton<Popup> {
 public:
  static constexpr const char* CLASS_NAME = "Popup";
  int value = 0;
};

class SceneSingletonTest : public testing::Test {
 protected:
  SceneSingletonTest() {
    world.RegisterScene("Other", [](engine::World& w) { w.CreateObject("other scene"); });
  }
  engine::World world;
};

TEST_F(SceneSingletonTest, MadeOnFirstUseOnAHolderThatSurvivesLoads) {
  EXPECT_EQ(Popup::Instance(world), nullptr);
  const size_t objects = world.ObjectCount();
  Popup& popup = Popup::GetInstance(world);
  EXPECT_EQ(world.ObjectCount(), objects + 1);
  EXPECT_EQ(popup.Object().Name(), "Popup");
  EXPECT_EQ(Popup::Instance(world), &popup);
  EXPECT_EQ(&Popup::GetInstance(world), &popup);
  EXPECT_EQ(world.ObjectCount(), objects + 1);
  world.LoadSceneNow("Other");
  EXPECT_EQ(&Popup::GetInstance(world), &popup);
  EXPECT_EQ(world.ObjectCount(), 2u);
  // The ads facade is one of them, on its own holder.
  AdManager& ads = AdManager::GetInstance(world);
  EXPECT_EQ(ads.Object().Name(), "AdManager");
  EXPECT_EQ(&AdManager::GetInstance(world), &ads);
}

TEST_F(SceneSingletonTest, FoundInTheSceneBeforeAnyIsMade) {
  engine::GameObject& holder = world.CreateObject("Popup");  // named like a holder, without one yet
  engine::GameObject& inactive = world.CreateObject("inactive");
  inactive.AddComponent<Popup>();
  inactive.SetActive(false);
  engine::GameObject& placed = world.CreateObject("placed");
  Popup& first = placed.AddComponent<Popup>();
  Popup& second = world.CreateObject("placed too").AddComponent<Popup>();
  const size_t objects = world.ObjectCount();
  EXPECT_EQ(&Popup::GetInstance(world), &first);  // the first active one; the others stay
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_EQ(holder.GetComponent<Popup>(), nullptr);
  // Any of them going empties Instance; the next call searches again.
  world.DestroyImmediate(&second.Object());
  EXPECT_EQ(Popup::Instance(world), nullptr);
  EXPECT_EQ(&Popup::GetInstance(world), &first);
  // With none active, an active object of the class's name takes the new one.
  world.DestroyImmediate(&placed);
  Popup& made = Popup::GetInstance(world);
  EXPECT_EQ(&made.Object(), &holder);
  EXPECT_EQ(world.ObjectCount(), objects - 2);
  // The load takes the inactive one with its scene, which empties Instance again; the holder stays.
  world.LoadSceneNow("Other");
  EXPECT_EQ(Popup::Instance(world), nullptr);
  EXPECT_EQ(&Popup::GetInstance(world), &made);
}

TEST_F(SceneSingletonTest, GoneWithItsObjectAndOnePerWorld) {
  Popup& popup = Popup::GetInstance(world);
  popup.value = 7;
  world.Destroy(&popup.Object());
  EXPECT_EQ(Popup::Instance(world), &popup);  // still there until the frame ends
  world.Step();
  EXPECT_EQ(Popup::Instance(world), nullptr);
  Popup& again = Popup::GetInstance(world);
  EXPECT_EQ(again.value, 0);
  EXPECT_EQ(again.Object().Name(), "Popup");

  engine::World other;
  Popup& theirs = Popup::GetInstance(other);
  EXPECT_NE(&theirs, &again);
  EXPECT_EQ(&Popup::GetInstance(world), &again);
  EXPECT_EQ(&theirs.GetWorld(), &other);
  EXPECT_EQ(Popup::Instance(other), &theirs);
}

}  // namespace
}  // namespace quintara
