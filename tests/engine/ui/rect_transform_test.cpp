// Rect layout: anchors, pivot and size at two window sizes, nesting with scale and rotation.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "tests/support/ui_fixture.h"

namespace engine {
namespace {

using testing::ExpectRect;
using testing::MakeRect;
using testing::RectDesc;
using RectTransformTest = testing::UiTest;

// One rect is measured at both window sizes, so a layout must follow the window after the rect is
// made. The bottom-right case has its left edge at 720 - 10 - 200 = 510, and at scale 1.5 that
// becomes 765.
TEST_F(RectTransformTest, AnchorsPlaceRectsOnTheWindowAtEitherSize) {
  struct Case {
    const char* name;
    // Size is added to the span between the anchors: -40 across the full 720 leaves 680. Where the
    // anchors coincide, it is the size itself.
    RectDesc desc;
    // Left, top, width and height in window pixels, with y growing downwards, while positions in
    // desc grow upwards.
    UiRect at720x1280;
    UiRect at1080x2340;  // scale 1.5, canvas 720 x 1560
  };
  const Case cases[] = {
      {"stretch, inset 20",
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}},
       {20, 20, 680, 1240},
       {30, 30, 1020, 2280}},
      {"top-left corner",
       {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {100, 50}, .position = {10, -10}},
       {10, 10, 100, 50},
       {15, 15, 150, 75}},
      {"bottom-right corner",
       {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {200, 80}, .position = {-10, 10}},
       {510, 1190, 200, 80},
       {765, 2205, 300, 120}},
      {"centre, raised", {.size = {300, 100}, .position = {0, 100}}, {210, 490, 300, 100}, {315, 945, 450, 150}},
      {"top bar, stretched across",
       {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 120}},
       {0, 0, 720, 120},
       {0, 0, 1080, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = MakeRect(world, c.name, root, c.desc);
    SetScreen(720, 1280);
    ExpectRect(r.ScreenRect(), c.at720x1280);
    SetScreen(1080, 2340);
    ExpectRect(r.ScreenRect(), c.at1080x2340);
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectAndFollowItsScale) {
  RectTransform& panel = MakeRect(world, "panel", root, {.size = {400, 200}, .position = {100, 0}});
  panel.GetTransform().SetLocalScale({2, 2, 1});
  RectTransform& inner =
      MakeRect(world, "inner", panel.Object(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -20}});
  // A plain object in between groups without changing the rect.
  GameObject& group = world.CreateObject("group", &panel.Object());
  RectTransform& corner =
      MakeRect(world, "corner", group, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {40, 20}});

  // RectInParent is in the panel's own units, before its scale of 2: 400 - 20 = 380 wide, from
  // -190. LocalRect agrees here because the inner rect's pivot lies at the panel's centre.
  const Rect inParent = inner.RectInParent();
  EXPECT_EQ(inParent.min, Vec2(-190, -90));
  EXPECT_EQ(inParent.size, Vec2(380, 180));
  EXPECT_EQ(inner.LocalRect().min, Vec2(-190, -90));
  // Panel centre at canvas (100, 0) = window (460, 640); the scale doubles what is inside.
  ExpectRect(inner.ScreenRect(), {460 - 380, 640 - 180, 760, 360});
  // The panel's doubled right edge is 460 + 400 and its top 640 - 200; the corner, itself doubled
  // to 80 x 40, ends there.
  ExpectRect(corner.ScreenRect(), {460 + 400 - 80, 640 - 200, 80, 40});
  EXPECT_EQ(corner.GetCanvas(), &canvas);
}

TEST_F(RectTransformTest, RotationTurnsChildrenAndHitTestsFollowIt) {
  // The spinner's turn carries the arm's centre from 100 right to 100 up. ScreenRect still reports
  // the arm's unturned 100 x 20 sides.
  RectTransform& spinner = MakeRect(world, "spinner", root, {.size = {10, 10}});
  spinner.GetTransform().SetLocalEulerAngles({0, 0, 90});
  RectTransform& arm = MakeRect(world, "arm", spinner.Object(), {.size = {100, 20}, .position = {100, 0}});
  // +90 about z is counter-clockwise on the window: +x goes up.
  ExpectRect(arm.ScreenRect(), {360 - 50, 640 - 100 - 10, 100, 20});
  // Turned upright, the bar reaches 50 up and down but only 10 sideways, so 40 up hits and 40
  // right misses.
  RectTransform& bar = MakeRect(world, "bar", root, {.size = {100, 20}});
  bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_TRUE(bar.ContainsScreenPoint({360, 640 - 40}));
  EXPECT_FALSE(bar.ContainsScreenPoint({360 + 40, 640}));
  // A zero scale has no inverse to bring a window point back into the rect, so even the centre
  // must miss.
  bar.GetTransform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(bar.ContainsScreenPoint({360, 640}));
}

TEST_F(RectTransformTest, AnObjectUnderNoCanvasHasAnEmptyScreenRect) {
  RectTransform& loose = world.CreateObject("loose").AddComponent<RectTransform>();
  EXPECT_EQ(loose.GetCanvas(), nullptr);
  ExpectRect(loose.ScreenRect(), {});
  // The origin is the corner of the empty rect and must still not count as a hit.
  EXPECT_FALSE(loose.ContainsScreenPoint({0, 0}));
  loose.SetAnchoredPosition3D({1, 2, 3});
  EXPECT_EQ(loose.anchoredPosition, Vec2(1, 2));
  EXPECT_EQ(loose.AnchoredPosition3D(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
