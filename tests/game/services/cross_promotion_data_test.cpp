// Reading the catalogue: members by their exact names, what is missing or of another type empty,
// and what is not a catalogue refused.
#include "game/services/cross_promotion_data.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(CrossPromotionData, EntriesAreReadMemberByMemberByTheirExactNames) {
  const std::optional<CrossPromotionData> data = CrossPromotionData::FromJson(R"({
    "version": 3,
    "games": [
      {"title": "Lantern Drift", "description": "灯笼 🏮", "imageUrl": "https://h/l.png",
       "url_droid": "market://details?id=l", "url_iOS": "itms-apps://l", "rating": 5},
      {"Title": "not read", "imageurl": "not read", "description": 12, "url_droid": null},
      "not an entry", 7, [],
      {}
    ]})");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->games.size(), 3u);  // the three objects, in order
  const CrossPromotionGame& first = data->games[0];
  EXPECT_EQ(first.title, "Lantern Drift");
  EXPECT_EQ(first.description, "灯笼 🏮");
  EXPECT_EQ(first.imageUrl, "https://h/l.png");
  EXPECT_EQ(first.url_droid, "market://details?id=l");
  EXPECT_EQ(first.url_iOS, "itms-apps://l");
  for (size_t i : {1u, 2u}) {
    const CrossPromotionGame& empty = data->games[i];
    EXPECT_TRUE(empty.title.empty() && empty.description.empty() && empty.imageUrl.empty() && empty.url_droid.empty() &&
                empty.url_iOS.empty())
        << i;
  }
  EXPECT_TRUE(CrossPromotionData::FromJson(R"({"games": []})")->games.empty());
}

TEST(CrossPromotionData, WhatIsNotACatalogueIsRefused) {
  const char* cases[] = {
      "",
      "[]",
      R"("games")",
      R"({"Games": []})",
      R"({"games": {}})",
      R"({"games": "none"})",
      R"({"games": null})",
      R"({"games": [{"title": "cut)",
      R"({"games": [[[[[[[[[]]]]]]]]]})",  // nine levels, over the limit of eight
  };
  for (const char* text : cases) EXPECT_FALSE(CrossPromotionData::FromJson(text)) << text;
  EXPECT_TRUE(CrossPromotionData::FromJson(R"({"games": [[[[[[[]]]]]]]})"));  // eight levels
}

}  // namespace
}  // namespace quintara
