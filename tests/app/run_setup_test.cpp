// The cross-promotion's settings from the command line.
#include "app/run_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quintara::app {
namespace {

TEST(RunSetup, TheCrossPromotionFollowsItsFlagsAndIsOffForTheBot) {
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
