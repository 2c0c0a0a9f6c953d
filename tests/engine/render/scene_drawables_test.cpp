// What the frame's gather reads: the enabled cameras, lights and renderers in creation order,
// whatever order they were enabled in, and none that is disabled, deactivated or gone.
#include "engine/render/scene_drawables.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_gather.h"

namespace engine {
namespace {

TEST(SceneDrawablesTest, ListsWhatIsEnabledInCreationOrderWhateverTheOrderOfEnabling) {
  World world;
  GameObject& first = world.CreateObject("first");
  auto& a = first.AddComponent<MeshRenderer>();
  auto& b = first.AddComponent<MeshRenderer>();
  auto& c = world.CreateObject("second").AddComponent<MeshRenderer>();
  GameObject& third = world.CreateObject("third");
  auto& d = third.AddComponent<MeshRenderer>();
  const auto listed = [&] { return world.Extension<SceneDrawables>().renderers.InCreationOrder(); };
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{&a, &b, &c, &d}));

  // A pool takes an early object back after later ones came: it goes back in its place.
  first.SetActive(false);
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{&c, &d}));
  b.SetEnabled(false);
  first.SetActive(true);
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{&a, &c, &d}));
  b.SetEnabled(true);
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{&a, &b, &c, &d}));

  world.DestroyImmediate(&third);
  world.Destroy(&c.Object());
  EXPECT_EQ(listed().size(), 3u) << "a queued destruction draws until the frame ends";
  world.Step();
  EXPECT_EQ(listed(), (std::vector<MeshRenderer*>{&a, &b}));
}

TEST(SceneDrawablesTest, TheSceneCameraIsTheFirstMadeThatIsEnabled) {
  World world;
  auto& early = world.CreateObject("early").AddComponent<Camera>();
  early.orthoSize = 1.0f;
  auto& late = world.CreateObject("late").AddComponent<Camera>();
  late.orthoSize = 2.0f;
  early.Object().SetActive(false);
  early.Object().SetActive(true);  // enabled after the later camera, still the first made
  RenderFrame frame;
  GatherScene(world, frame);
  EXPECT_EQ(frame.camera.orthoSize, 1.0f);
  early.SetEnabled(false);
  GatherScene(world, frame);
  EXPECT_EQ(frame.camera.orthoSize, 2.0f);
}

}  // namespace
}  // namespace engine
