// Canvas points of elements: a table over window sizes, anchors, pivots and parents' turns and
// scales, and the (0, 0) fallbacks with their log lines.
#include "game/ui/canvas_rect_tool.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "tests/support/stamped_log.h"
#include "tests/support/ui_fixture.h"

namespace quintara {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::testing::MakeRect;
using engine::testing::RectDesc;
using engine::testing::StampedContains;

// Points are compared within a thousandth of a unit, because turns, scales and divisions leave
// small float errors.
struct CanvasRectToolTest : engine::testing::UiTest {
  void ExpectPoint(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }
};

TEST_F(CanvasRectToolTest, AnElementIsPlacedAtItsPivotInCanvasPoints) {
  struct Case {
    const char* what;
    int width, height;
    RectDesc parent;  // under the canvas
    float parentTurnZ, parentScale;
    RectDesc child;  // under the parent
    Vec2 expected;
  };
  // A default RectDesc sits with its pivot on the centre of its parent, so in these rows a
  // position counts from there unless anchors are given.
  const RectDesc centred{};
  // The expected points can be worked out by hand. Pinned corner: half of 720 x 1280 is (360,
  // 640), less (20, 30) gives (340, 610). Taller phone: the scale is 1.5, so the canvas is 1600
  // high, its bottom lies at -800, and 100 up is -700. Quarter turn: (50, 0) becomes (0, 50), plus
  // (100, 0) gives (100, 50). Doubled parent: (-100, 40) plus twice (30, -10) gives (-40, 20).
  const Case cases[] = {
      {"centre of the reference window", 720, 1280, centred, 0, 1, centred, {0, 0}},
      {"pivot, not the rect's centre", 720, 1280, centred, 0, 1, {.pivot = {0, 0}, .position = {10, 20}}, {10, 20}},
      {"top-right corner, pinned inside",
       720,
       1280,
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
       0,
       1,
       {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -30}},
       {340, 610}},
      // A wider canvas in landscape: 1280 / 0.5625 = 2275.56 units across.
      {"top-right corner, landscape",
       1280,
       720,
       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}},
       0,
       1,
       {.anchorMin = {1, 1}, .anchorMax = {1, 1}},
       {1137.778f, 640}},
      {"a taller phone grows the canvas in height",
       1080,
       2400,
       {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .position = {0, 100}},
       0,
       1,
       centred,
       {0, -700}},
      {"parent turned a quarter", 720, 1280, {.position = {100, 0}}, 90, 1, {.position = {50, 0}}, {100, 50}},
      {"parent scaled twice", 405, 720, {.position = {-100, 40}}, 0, 2, {.position = {30, -10}}, {-40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetScreen(c.width, c.height);
    engine::RectTransform& parent = MakeRect(world, "parent", root, c.parent);
    parent.GetTransform().SetLocalEulerAngles({0, 0, c.parentTurnZ});
    parent.GetTransform().SetLocalScale(engine::Vec3(c.parentScale));
    engine::RectTransform& child = MakeRect(world, "child", parent.Object(), c.child);
    ExpectPoint(CanvasRectTool::ChildToCanvasCoord(child.Object()), c.expected);
    // Naming the canvas must give the same point as letting the tool find it.
    ExpectPoint(CanvasRectTool::ChildToCanvasCoord(child.Object(), &root), c.expected);
    // The parent goes before the next row, so each row starts without the elements of the one
    // before.
    world.DestroyImmediate(&parent.Object());
  }
}

// The overlay canvas is centred on the window: its centre is (0, 0), and an element drawn 100
// pixels right of it is 100 over the canvas's scale factor.
TEST_F(CanvasRectToolTest, WindowPixelsFromTheCentreAreCanvasPointsOverTheScale) {
  struct Case {
    int width, height;
    float scale;  // window pixels per canvas point
  };
  // The scale is the smaller of width / 720 and height / 1280. For 1280 x 720 these are 1.78 and
  // 0.5625, so the height decides.
  const Case cases[] = {{720, 1280, 1.0f}, {1080, 1920, 1.5f}, {405, 720, 0.5625f}, {1280, 720, 0.5625f}};
  engine::RectTransform& element = MakeRect(world, "element", root);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    SetScreen(c.width, c.height);
    // An ASSERT, because the positions below are derived from this scale and would mean nothing if
    // it were off.
    ASSERT_NEAR(canvas.ScaleFactor(), c.scale, 1e-6f);
    element.anchoredPosition = {0, 0};
    ExpectPoint(CanvasRectTool::ChildToCanvasCoord(element.Object()), {0, 0});
    // At a scale of 1.5 this is 66.67 points, which is drawn 100 pixels from the centre.
    element.anchoredPosition = {100.0f / c.scale, 0};
    // The drawn rectangle is checked first, so the tool is compared with where the element really
    // appears on the window. The rectangle gives a corner, hence the half width and half height.
    const engine::UiRect drawn = element.ScreenRect();
    ASSERT_NEAR(drawn.x + drawn.width * 0.5f, c.width * 0.5f + 100.0f, 1e-3f);
    ASSERT_NEAR(drawn.y + drawn.height * 0.5f, c.height * 0.5f, 1e-3f);
    ExpectPoint(CanvasRectTool::ChildToCanvasCoord(element.Object()), {100.0f / c.scale, 0});
  }
}

TEST_F(CanvasRectToolTest, WhatCannotBePlacedGivesTheOriginAndSaysWhy) {
  GameObject& loose = world.CreateObject("loose");
  // Placed off the centre, so that a result of (0, 0) below can only be the fallback and not the
  // element's own point.
  GameObject& element = MakeRect(world, "element", root, {.position = {5, 5}}).Object();
  engine::LogCapture log;
  ExpectPoint(CanvasRectTool::ChildToCanvasCoord(loose), {0, 0});
  EXPECT_TRUE(StampedContains(log, "\"loose\" is on no canvas and cannot be placed on one; (0, 0) used"));
  // The element itself lies on a canvas, but a canvas object that was passed in and has no Canvas
  // is not replaced by the one in the scene.
  ExpectPoint(CanvasRectTool::ChildToCanvasCoord(element, &loose), {0, 0});
  EXPECT_TRUE(StampedContains(log, "\"loose\" has no Canvas to place \"element\" on; (0, 0) used"));
  // This step comes last because the call above needs the canvas active. Once switched off, it no
  // longer counts as a canvas in the scene, even though the element still lies under it.
  root.SetActive(false);
  ExpectPoint(CanvasRectTool::ChildToCanvasCoord(element), {0, 0});
  EXPECT_TRUE(StampedContains(log, "no canvas in the scene to place \"element\" on; (0, 0) used"));
  // One error for each of the three calls, and none besides.
  EXPECT_EQ(log.ErrorCount(), 3);
}

TEST_F(CanvasRectToolTest, MousePointLogsTheElementAndThePointerAndReturnsTheCanvasPoint) {
  GameObject& element = MakeRect(world, "element", root, {.position = {12, -34}}).Object();
  engine::ScriptedInput pointer;
  world.GetInput().AddSource(&pointer);
  // The tap is only queued here. The Step below has to run before the pointer stands at (100,
  // 200).
  pointer.TapNextFrame({100, 200});
  world.Step();
  engine::LogCapture log;
  // The element's point comes back, not the pointer's: the tap at (100, 200) leaves the result at
  // (12, -34).
  ExpectPoint(CanvasRectTool::MousePointToCanvasPoint(element), {12, -34});
  EXPECT_TRUE(log.Contains("ChildToCanvasCoord behind: (12, -34)"));
  // The pointer is logged in the window pixels it was given in, beside the element's canvas point.
  EXPECT_TRUE(log.Contains("ChildToCanvasCoord: (12, -34),V3: (100, 200)"));
}

}  // namespace
}  // namespace quintara
