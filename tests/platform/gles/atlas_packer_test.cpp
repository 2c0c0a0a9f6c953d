// Shelf packing: nothing overlaps or leaves the atlas, rows of one height are shared, a full
// atlas says so, and a cleared one starts over.
#include "platform/gles/atlas_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Placed {
  glm::ivec2 at;
  glm::ivec2 extent;
};

bool Overlap(const Placed& a, const Placed& b) {
  return a.at.x < b.at.x + b.extent.x && b.at.x < a.at.x + a.extent.x && a.at.y < b.at.y + b.extent.y &&
         b.at.y < a.at.y + a.extent.y;
}

TEST(AtlasPacker, PlacesMixedSizesInsideWithoutOverlapUntilFull) {
  AtlasPacker packer(256);
  std::vector<Placed> placed;
  // Glyph-sized and icon-sized entries mixed, as a menu's first frame asks for them.
  const glm::ivec2 sizes[] = {{12, 20}, {90, 90}, {14, 20}, {10, 19}, {40, 64}, {13, 21}, {120, 30}};
  glm::ivec2 at(0);
  for (int round = 0; round < 40; ++round) {
    const glm::ivec2 extent = sizes[round % 7];
    if (!packer.Pack(extent, at)) break;
    placed.push_back({at, extent});
  }
  ASSERT_GT(placed.size(), 12u);
  EXPECT_LT(placed.size(), 40u) << "256 x 256 cannot hold 40 of these";
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_GE(placed[i].at.x, 0);
    EXPECT_GE(placed[i].at.y, 0);
    EXPECT_LE(placed[i].at.x + placed[i].extent.x, 256);
    EXPECT_LE(placed[i].at.y + placed[i].extent.y, 256);
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " and " << j;
  }
  // Full for big entries; a small one may still fit in a row's end.
  EXPECT_FALSE(packer.Pack({200, 200}, at));
  packer.Clear();
  ASSERT_TRUE(packer.Pack({200, 200}, at));
  EXPECT_EQ(at, glm::ivec2(0, 0));
}

TEST(AtlasPacker, GlyphsOfOneSizeShareARowAndAShortEntryKeepsOutOfATallRow) {
  AtlasPacker packer(512);
  glm::ivec2 at(0);
  ASSERT_TRUE(packer.Pack({100, 100}, at));  // an icon opens a tall row
  ASSERT_TRUE(packer.Pack({10, 20}, at));    // a glyph opens a row of its own below it
  EXPECT_EQ(at, glm::ivec2(0, 100));
  ASSERT_TRUE(packer.Pack({11, 22}, at));  // a glyph a little taller: a row of its own
  EXPECT_EQ(at.y, 120);
  ASSERT_TRUE(packer.Pack({9, 19}, at));  // fits the 20 row with little to spare
  EXPECT_EQ(at, glm::ivec2(10, 100));
  ASSERT_TRUE(packer.Pack({90, 95}, at));  // a similar icon joins the tall row
  EXPECT_EQ(at, glm::ivec2(100, 0));
}

TEST(AtlasPacker, RefusesWhatCannotFitAtAll) {
  AtlasPacker packer(64);
  glm::ivec2 at(0);
  EXPECT_FALSE(packer.Pack({65, 1}, at));
  EXPECT_FALSE(packer.Pack({1, 65}, at));
  EXPECT_FALSE(packer.Pack({0, 5}, at));
  EXPECT_TRUE(packer.Pack({64, 64}, at));
  EXPECT_FALSE(packer.Pack({1, 1}, at));
}

}  // namespace
}  // namespace platform
