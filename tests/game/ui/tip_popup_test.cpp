// The tip popup is a scene singleton: with two in the scene the first serves and none is made;
// with none, one is made on a holder named after it.
#include "game/ui/tip_popup.h"

#include <gtest/gtest.h>

#include "tests/support/recorder.h"

namespace quintara {
namespace {

TEST(TipPopupTest, TwoInTheSceneGiveTheFirstAndNoneGivesANewHolder) {
  engine::World world{engine::testing::TestWorld()};
  TipPopup& first = world.CreateObject("first").AddComponent<TipPopup>();
  world.CreateObject("second").AddComponent<TipPopup>();
  const size_t objects = world.ObjectCount();
  EXPECT_EQ(TipPopup::Instance(world), nullptr);
  EXPECT_EQ(&TipPopup::GetInstance(world), &first);
  EXPECT_EQ(world.ObjectCount(), objects);

  world.DestroyImmediate(world.Find("first"));
  world.DestroyImmediate(world.Find("second"));
  TipPopup& made = TipPopup::GetInstance(world);
  EXPECT_EQ(made.Object().Name(), "TipPopup");
  EXPECT_EQ(world.ObjectCount(), objects - 1);
}

}  // namespace
}  // namespace quintara
