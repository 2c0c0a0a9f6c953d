// Canvas scale and the conversion between window pixels and canvas points.
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "tests/support/recorder.h"

namespace engine {
namespace {

TEST(Canvas, ScalesTheReferenceToFitAndConvertsPointsBothWays) {
  struct Case {
    int width, height;
    float scale;
    Vec2 screen, canvasPoint;
  };
  const Case cases[] = {
      {720, 1280, 1.0f, {0, 0}, {-360, 640}},
      {720, 1280, 1.0f, {360, 640}, {0, 0}},
      // A tall phone: the 720 width fits exactly and the canvas gains height.
      {1080, 2340, 1.5f, {0, 0}, {-360, 780}},
      {1080, 2340, 1.5f, {1080, 2340}, {360, -780}},
      {1080, 2340, 1.5f, {540 + 150, 1170 - 300}, {100, 200}},
      // Landscape: the height limits the scale and the canvas is wider.
      {1920, 1080, 0.84375f, {960, 0}, {0, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.screen.x << "," << c.screen.y);
    World world{testing::TestWorld()};
    world.GetScreen() = {c.width, c.height};
    Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
    EXPECT_NEAR(canvas.Size().x, static_cast<float>(c.width) / c.scale, 1e-3f);
    EXPECT_NEAR(canvas.Size().y, static_cast<float>(c.height) / c.scale, 1e-3f);
    const Vec2 p = canvas.ScreenToCanvasPoint(c.screen);
    EXPECT_NEAR(p.x, c.canvasPoint.x, 1e-3f);
    EXPECT_NEAR(p.y, c.canvasPoint.y, 1e-3f);
    const Vec2 back = canvas.CanvasToScreenPoint(p);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
  }
}

TEST(Canvas, AWindowWithNoPixelsKeepsTheScaleFinite) {
  World world{testing::TestWorld()};
  world.GetScreen() = {0, 0};
  Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  EXPECT_GT(canvas.ScaleFactor(), 0.0f);
  const Vec2 p = canvas.ScreenToCanvasPoint({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Canvas, DrawOrderFollowsSortOrderThenEnablingAndSkipsInactiveCanvases) {
  World world{testing::TestWorld()};
  Canvas& top = world.CreateObject("top").AddComponent<Canvas>();
  top.sortOrder = 5;
  Canvas& first = world.CreateObject("first").AddComponent<Canvas>();
  Canvas& second = world.CreateObject("second").AddComponent<Canvas>();
  Canvas& hidden = world.CreateObject("hidden").AddComponent<Canvas>();
  hidden.Object().SetActive(false);
  World other{testing::TestWorld()};
  other.CreateObject("elsewhere").AddComponent<Canvas>();

  std::vector<Canvas*> order;
  Canvas::InDrawOrder(world, order);
  EXPECT_EQ(order, (std::vector<Canvas*>{&first, &second, &top}));

  hidden.Object().SetActive(true);
  first.SetEnabled(false);
  Canvas::InDrawOrder(world, order);
  EXPECT_EQ(order, (std::vector<Canvas*>{&second, &hidden, &top}));
}

// The canvases belong to their world, not to the thread that made them: a world built on one
// thread and drawn on another still draws them.
TEST(Canvas, AWorldUsedOnAnotherThreadKeepsItsCanvases) {
  World world{testing::TestWorld()};
  Canvas& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  std::vector<Canvas*> drawn;
  std::thread([&] {
    world.Step();
    Canvas::InDrawOrder(world, drawn);
  }).join();
  EXPECT_EQ(drawn, std::vector<Canvas*>{&canvas});
}

}  // namespace
}  // namespace engine
