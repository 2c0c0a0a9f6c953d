// The camera on screens of other shapes: a phone taller than the narrowest shape asked for sees
// more height and the same width; wider screens see the height as set.
#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_gather.h"

namespace engine {
namespace {

constexpr float PORTRAIT = 9.0f / 16.0f;

// The scene's camera as the renderer is given it.
RenderCamera Gathered(Projection projection, float minAspect) {
  World world;
  auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
  camera.projection = projection;
  camera.orthoSize = 17.0f;
  camera.minAspect = minAspect;
  RenderFrame frame;
  GatherScene(world, frame);
  return frame.camera;
}

TEST(CameraViewTest, TallerScreensKeepTheWidthOfTheNarrowestShapeAndWiderOnesTheHeight) {
  struct Case {
    const char* screen;
    float aspect;
    float minAspect;
    float halfWidth;
    float halfHeight;
  };
  const Case cases[] = {
      {"9:16", PORTRAIT, PORTRAIT, 17.0f * PORTRAIT, 17.0f},
      {"9:20", 9.0f / 20.0f, PORTRAIT, 17.0f * PORTRAIT, 17.0f * 20.0f / 16.0f},
      {"9:19.5", 9.0f / 19.5f, PORTRAIT, 17.0f * PORTRAIT, 17.0f * 19.5f / 16.0f},
      {"3:4 tablet", 0.75f, PORTRAIT, 17.0f * 0.75f, 17.0f},
      {"16:9 landscape", 16.0f / 9.0f, PORTRAIT, 17.0f * 16.0f / 9.0f, 17.0f},
      {"9:20 with no minimum", 9.0f / 20.0f, 0.0f, 17.0f * 9.0f / 20.0f, 17.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const glm::vec2 half = OrthographicHalfExtents(Gathered(Projection::Orthographic, c.minAspect), c.aspect);
    EXPECT_NEAR(half.x, c.halfWidth, 1e-4f);
    EXPECT_NEAR(half.y, c.halfHeight, 1e-4f);
  }
}

TEST(CameraViewTest, TheViewProjectionKeepsTheWidthInBothProjections) {
  // The x scale of clip space is 1 / half width (orthographic) or 1 / tan of half the horizontal
  // field (perspective), so an equal [0][0] is an equal visible width.
  for (const Projection projection : {Projection::Orthographic, Projection::Perspective}) {
    SCOPED_TRACE(projection == Projection::Orthographic ? "orthographic" : "perspective");
    const RenderCamera camera = Gathered(projection, PORTRAIT);
    const glm::mat4 portrait = CameraViewProjection(camera, PORTRAIT);
    const glm::mat4 tall = CameraViewProjection(camera, 9.0f / 20.0f);
    const glm::mat4 landscape = CameraViewProjection(camera, 16.0f / 9.0f);
    EXPECT_NEAR(tall[0][0], portrait[0][0], 1e-5f);
    EXPECT_NEAR(tall[1][1], portrait[1][1] * 16.0f / 20.0f, 1e-5f);
    EXPECT_NEAR(landscape[1][1], portrait[1][1], 1e-5f);
  }
  // A drawable with no height (a minimised window) changes nothing.
  EXPECT_EQ(ViewHeightScale(Gathered(Projection::Orthographic, PORTRAIT), 0.0f), 1.0f);
}

}  // namespace
}  // namespace engine
