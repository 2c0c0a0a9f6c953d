// Packing: nothing overlaps or leaves the atlas, entries of mixed heights leave room for a large
// one, a full atlas says so, and a cleared one starts over.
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

// A menu's labels at a phone's size, glyphs of many heights with icons among them, fill over a third
// of the atlas: a picture of 782 px (the reward's sunburst at 1080 x 1920) still finds room.
TEST(AtlasPacker, ALargePictureFitsBesideManyGlyphsOfMixedHeights) {
  AtlasPacker packer(2048);
  const glm::ivec2 sizes[] = {{131, 168}, {108, 143}, {107, 140}, {119, 140}, {129, 140}, {110, 140}, {42, 45},
                              {33, 45},   {41, 52},   {38, 54},   {124, 156}, {123, 132}, {115, 132}, {106, 132},
                              {105, 134}, {101, 100}, {84, 84},   {227, 227}, {35, 52},   {37, 53}};
  glm::ivec2 at(0);
  int area = 0;
  for (int i = 0; i < 116; ++i) {
    const glm::ivec2 extent = sizes[i % 20] + 2;
    ASSERT_TRUE(packer.Pack(extent, at)) << i;
    area += extent.x * extent.y;
  }
  EXPECT_LT(area, 2048 * 2048 * 2 / 5);
  EXPECT_TRUE(packer.Pack({782, 782}, at));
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
