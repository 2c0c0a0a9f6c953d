// The local promotion catalogue in assets/promo, as a fresh clone has it: each game it can offer
// shows its popup, with its own picture, through the game's own reading and decoding.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "platform/sdl/asset_folder.h"
#include "tests/game/services/promotion_world.h"

namespace quintara {
namespace {

TEST(PromoCatalogue, EveryOtherGameShowsItsPopupWithItsPicture) {
  const CrossPromotionSettings settings{.gamesUrl = "https://games.quintara.example/games.json",
                                        .localFolder = (platform::FindAssetFolder() / "promo").string()};
  std::map<std::string, int> shown;
  for (uint64_t seed = 1; seed <= 40 && shown.size() < 3; ++seed) {
    engine::LogCapture log;
    testing::PromotionWorld promo(settings, seed);
    promo.Open();
    ASSERT_TRUE(promo.StepUntilSettled()) << "seed " << seed;
    ASSERT_TRUE(promo.PopupShown()) << "seed " << seed << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_EQ(promo.Textures().SizeOf(promo.PictureId()), glm::ivec2(512, 384)) << promo.Title();
    EXPECT_EQ(log.ErrorCount(), 0) << promo.Title();
    ++shown[promo.Title()];
  }
  EXPECT_EQ(shown.size(), 3u) << "the catalogue offers three other games";
  EXPECT_EQ(shown.count("Quintara"), 0u);
}

}  // namespace
}  // namespace quintara
