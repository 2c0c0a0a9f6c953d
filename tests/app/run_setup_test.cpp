// The first scene of a run: a player's window or offscreen run opens on the splash, a headless run
// plays from "Main" at once, and --scene picks any registered scene or is refused.
#include "app/run_setup.h"

#include <gtest/gtest.h>

#include "engine/platform/world_platform.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara::app {
namespace {

TEST(RunSetupTest, TheFirstSceneIsTheSplashForAPlayerAndMainHeadless) {
  struct Case {
    bool headless;
    std::string scene;  // --scene
    bool opens;
    std::string active;
  };
  const Case cases[] = {
      {false, "", true, "Splash"},      {true, "", true, "Main"},      {false, "Main", true, "Main"},
      {true, "Splash", true, "Splash"}, {false, "Nowhere", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.headless ? "headless" : "windowed") << " --scene '" << c.scene << "'");
    platform::DesktopPlatform phone;  // outlives the world
    engine::World world(engine::WorldDesc{.fixedStep = 1.0f / 60.0f});
    engine::SetPlatformServices(world, phone.Services());
    Options options;
    options.headless = c.headless;
    options.scene = c.scene;
    engine::LogCapture log;
    EXPECT_EQ(OpenFirstScene(world, options), c.opens);
    if (c.opens) {
      EXPECT_EQ(world.ActiveSceneName(), c.active);
    } else {
      EXPECT_TRUE(log.Contains("unknown scene \"Nowhere\""));
    }
  }
}

}  // namespace
}  // namespace quintara::app
