// Pictures from the asset folder rasterised by SDL2_image at the sizes asked, and every way a
// picture can be missing or unreadable said once, as a safe "no".
#include "platform/sdl/svg_sprite_source.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "platform/sdl/asset_folder.h"
#include "tests/support/store_test_folder.h"

namespace platform {
namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba At(const engine::SpriteBitmap& bitmap, int x, int y) {
  const uint8_t* p = &bitmap.rgba[(static_cast<size_t>(y) * static_cast<size_t>(bitmap.size.x) + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(SvgSpriteSource, TheTestPictureIsDrawnAtEverySizeAskedStretchedWhereAsked) {
  SvgSpriteSource source(FindAssetFolder() / "ui");
  float aspect = 0.0f;
  ASSERT_TRUE(source.Aspect("test_badge", aspect));
  EXPECT_FLOAT_EQ(aspect, 1.0f);
  for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(256, 256), glm::ivec2(160, 40), glm::ivec2(9, 9)}) {
    SCOPED_TRACE(size.x * 1000 + size.y);
    engine::SpriteBitmap bitmap;
    ASSERT_TRUE(source.Rasterise("test_badge", size, bitmap));
    ASSERT_EQ(bitmap.size, size);
    ASSERT_EQ(bitmap.rgba.size(), static_cast<size_t>(size.x * size.y * 4));
    if (size.y >= 32) {
      EXPECT_LT(At(bitmap, 0, 0).a, 64) << "the rounded corner is see-through";
    }
    // Its gradient runs across the whole face, red at the left to blue at the right, stretched
    // with it (a gradient read as pixels would be blue everywhere).
    const Rgba left = At(bitmap, size.x / 16, size.y / 2);
    const Rgba right = At(bitmap, size.x - 1 - size.x / 16, size.y / 2);
    EXPECT_EQ(left.a, 255);
    EXPECT_GT(left.r, left.b + 100);
    EXPECT_GT(right.b, right.r + 100);
  }
  engine::SpriteBitmap ring;
  ASSERT_TRUE(source.Rasterise("test_badge", {64, 64}, ring));
  const Rgba stroke = At(ring, 32, 10);  // the path's white ring crosses the top at (32, 10)
  EXPECT_GT(stroke.r + stroke.g + stroke.b, 3 * 200);
}

TEST(SvgSpriteSource, MissingUnreadableAndUnsafePicturesAreSaidOnceEach) {
  const engine::store_test::StoreTestFolder pictures;
  const std::filesystem::path& folder = pictures.Root();
  pictures.Write("not_svg.svg", "plain text, no picture");
  pictures.Write("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");  // no size
  SvgSpriteSource source(folder);
  engine::LogCapture log;
  for (const char* name : {"absent", "not_svg", "empty", "../other/absent", "/etc/passwd", "a b"}) {
    SCOPED_TRACE(name);
    float aspect = 0.0f;
    engine::SpriteBitmap bitmap;
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_FALSE(source.Aspect(name, aspect));
      EXPECT_FALSE(source.Rasterise(name, {16, 16}, bitmap));
    }
  }
  EXPECT_EQ(log.ErrorCount(), 6);
  EXPECT_TRUE(log.Contains("ui: sprite 'absent' has no picture at '" + (folder / "absent.svg").string() +
                           "'; drawn as plain colour"));
  EXPECT_TRUE(log.Contains("ui: sprite name '/etc/passwd' is not a plain picture name; drawn as plain colour"));
}

TEST(SvgSpriteSource, AMissingFolderIsSaidOnceAndEveryPictureIsMissing) {
  engine::LogCapture log;
  SvgSpriteSource source("/nonexistent/quintara/assets/ui");
  float aspect = 0.0f;
  EXPECT_FALSE(source.Aspect("gem", aspect));
  EXPECT_FALSE(source.Aspect("lock", aspect));
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains(
      "ui: the sprite folder '/nonexistent/quintara/assets/ui' does not exist; every sprite is drawn as plain colour"));
}

}  // namespace
}  // namespace platform
