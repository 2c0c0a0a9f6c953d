// A press in one frame goes up over the same point in the next, and only once.
#include "engine/core/pointer_press.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PointerPress, GoesDownInOneFrameAndUpWhereItWentDownInTheNextOnce) {
  PointerPress press;
  InputState down;
  press.Press(down, {30, 40});
  EXPECT_TRUE(down.pointerDown && down.pointerHeld && !down.pointerUp);
  EXPECT_EQ(down.pointerPosition, Vec2(30, 40));

  InputState up{.pointerPosition = {1, 1}};
  EXPECT_TRUE(press.Release(up));
  EXPECT_TRUE(!up.pointerDown && !up.pointerHeld && up.pointerUp);
  EXPECT_EQ(up.pointerPosition, Vec2(30, 40));

  InputState after{.pointerHeld = true, .pointerPosition = {5, 5}};
  EXPECT_FALSE(press.Release(after));  // nothing under way: the frame is the other sources'
  EXPECT_TRUE(after.pointerHeld && !after.pointerUp);
  EXPECT_EQ(after.pointerPosition, Vec2(5, 5));
}

TEST(PointerPress, ADragLetGoGoesUpWhereItEnded) {
  PointerPress press;
  press.LiftNextFrame({70, 10});
  InputState up{.pointerHeld = true};
  EXPECT_TRUE(press.Release(up));
  EXPECT_TRUE(up.pointerUp && !up.pointerHeld);
  EXPECT_EQ(up.pointerPosition, Vec2(70, 10));
}

}  // namespace
}  // namespace engine
