// The first scene of a run: a player's window or offscreen run opens on the splash, a headless run
// plays from "Main" at once, and --scene picks any registered scene or is refused; and the
// cross-promotion's settings from the command line.
#include "app/run_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(RunSetupTest, TheCrossPromotionFollowsItsFlagsAndIsOffForTheBot) {
  const CrossPromotionSettings plain = MakePromotionSettings(ParseCommandLine({}).options);
  EXPECT_TRUE(plain.enabled);
  EXPECT_EQ(plain.gamesUrl, CrossPromotionSettings::DEFAULT_GAMES_URL);
  EXPECT_TRUE(plain.localFolder.empty());
  EXPECT_TRUE(plain.caFile.empty());

  const CrossPromotionSettings given =
      MakePromotionSettings(ParseCommandLine({"--promo-url", "https://s.example/games.json", "--promo-dir",
                                              "assets/promo", "--ca-file", "ca.pem"})
                                .options);
  EXPECT_EQ(given.gamesUrl, "https://s.example/games.json");
  EXPECT_EQ(given.localFolder, (std::filesystem::current_path() / "assets/promo").string());
  EXPECT_EQ(given.caFile, "ca.pem");

  EXPECT_FALSE(MakePromotionSettings(ParseCommandLine({"--autoplay"}).options).enabled);
}

}  // namespace
}  // namespace quintara::app
