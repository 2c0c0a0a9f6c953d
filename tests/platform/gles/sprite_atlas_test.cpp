// Sprite rasters against a picture source of its own: one raster per shown size within a
// tolerance, a budget for resizes, the largest size capped, the atlas refilled, and a picture
// that cannot be read asked for once and then drawn as plain colour.
#include "platform/gles/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

// "square" is 1:1 and "wide" 2:1; any other name cannot be read. Records what it was asked.
class CountingPictures final : public engine::SpriteSource {
 public:
  bool Aspect(std::string_view name, float& aspect) override {
    ++aspectCalls[std::string(name)];
    if (name == "square") aspect = 1.0f;
    if (name == "wide") aspect = 2.0f;
    if (name != "square" && name != "wide") {
      engine::log::Error("test: no picture '{}'", name);
      return false;
    }
    return true;
  }
  bool Rasterise(std::string_view name, glm::ivec2 size, engine::SpriteBitmap& out) override {
    rasterised.push_back(std::string(name) + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
    out.size = size;
    out.rgba.assign(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 255);
    return true;
  }

  std::map<std::string, int> aspectCalls;
  std::vector<std::string> rasterised;
};

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = SdlWindow::Create({.width = 64, .height = 64, .vsync = false, .samples = 0}, error);
    ASSERT_NE(window_, nullptr) << error;
    texture_ = UiAtlas::Create({.size = 512}, error);
    ASSERT_NE(texture_, nullptr) << error;
    auto source = std::make_unique<CountingPictures>();
    pictures_ = source.get();
    sprites_ = std::make_unique<SpriteAtlas>(*texture_, std::move(source));
  }

  void NextFrame() {
    texture_->BeginFrame();
    sprites_->BeginFrame();
  }

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<UiAtlas> texture_;
  CountingPictures* pictures_ = nullptr;
  std::unique_ptr<SpriteAtlas> sprites_;
};

TEST_F(SpriteAtlasTest, ASizeWithinTheToleranceReusesItsRasterAndOneBeyondItIsRasterisedAgain) {
  NextFrame();
  const SpriteRaster* first = sprites_->Find("square", {100.0f, 100.0f});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->size, glm::ivec2(100, 100));
  const AtlasRegion region = first->region;
  EXPECT_LT(region.uvMin.x, region.uvMax.x);
  struct Case {
    glm::vec2 shown;
    glm::ivec2 raster;  // of the raster it is drawn from
    int rasterisedSoFar;
  };
  const Case cases[] = {
      {{100.0f, 100.0f}, {100, 100}, 1},  // the same size: nothing new
      {{104.6f, 96.0f}, {100, 100}, 1},   // within 6 %: drawn from it, smoothed
      {{112.0f, 112.0f}, {112, 112}, 2},  // beyond: rasterised sharp
      {{100.0f, 100.0f}, {100, 100}, 2},  // the first is still there
  };
  for (const Case& c : cases) {
    NextFrame();
    const SpriteRaster* raster = sprites_->Find("square", c.shown);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->size, c.raster) << c.shown.x;
    EXPECT_EQ(static_cast<int>(pictures_->rasterised.size()), c.rasterisedSoFar) << c.shown.x;
  }
  EXPECT_EQ(sprites_->Find("square", {100.0f, 100.0f})->region.uvMin, region.uvMin);
  EXPECT_EQ(pictures_->aspectCalls["square"], 1) << "the picture is read once";
}

TEST_F(SpriteAtlasTest, NewSizesOfAShownSpriteWaitTheirTurnAndANewSpriteNeverDoes) {
  NextFrame();
  ASSERT_NE(sprites_->Find("square", {50.0f, 50.0f}), nullptr);
  NextFrame();
  // A frame where one icon takes five sizes (an animation's steps): only the budget is rasterised,
  // the rest drawn from the nearest raster.
  const float steps[] = {60.0f, 70.0f, 80.0f, 90.0f, 100.0f};
  for (const float step : steps) ASSERT_NE(sprites_->Find("square", {step, step}), nullptr);
  EXPECT_EQ(pictures_->rasterised.size(), 1u + SpriteAtlas::RESIZES_PER_FRAME);
  EXPECT_EQ(sprites_->Find("square", {100.0f, 100.0f})->size, glm::ivec2(70, 70)) << "the nearest so far";
  // A sprite never shown before is drawn at once whatever the budget.
  EXPECT_EQ(sprites_->Find("wide", {200.0f, 100.0f})->size, glm::ivec2(200, 100));
  EXPECT_EQ(pictures_->rasterised.size(), 2u + SpriteAtlas::RESIZES_PER_FRAME);
  NextFrame();
  EXPECT_EQ(sprites_->Find("square", {100.0f, 100.0f})->size, glm::ivec2(100, 100)) << "its turn came";
}

TEST_F(SpriteAtlasTest, AHugeSpriteIsRasterisedAtTheCapKeepingItsProportions) {
  NextFrame();
  engine::LogCapture log;
  // Capped, it still fits nowhere in this small atlas: said, and drawn plain.
  EXPECT_EQ(sprites_->Find("wide", {4000.0f, 2000.0f}), nullptr);
  ASSERT_EQ(pictures_->rasterised.size(), 1u);
  EXPECT_EQ(pictures_->rasterised[0], "wide 1024x512");
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(SpriteAtlasTest, AFullAtlasIsRefilledAndItsSpritesRasterisedAgain) {
  NextFrame();
  const SpriteRaster* square = sprites_->Find("square", {300.0f, 300.0f});
  ASSERT_NE(square, nullptr);
  const glm::vec2 before = square->region.uvMin;
  // The next screen shows a large picture the atlas has no room for beside the first.
  NextFrame();
  engine::LogCapture log;
  EXPECT_EQ(sprites_->Find("wide", {440.0f, 220.0f}), nullptr) << "no room left this frame: drawn plain";
  EXPECT_EQ(log.ErrorCount(), 1);
  NextFrame();
  const SpriteRaster* wide = sprites_->Find("wide", {440.0f, 220.0f});
  ASSERT_NE(wide, nullptr) << "the emptied atlas takes it";
  EXPECT_EQ(wide->region.uvMin, before) << "where the first picture was";
  NextFrame();
  EXPECT_EQ(sprites_->Find("square", {300.0f, 300.0f}), nullptr)
      << "asked again, the first is rasterised again: no room beside the large one";
  EXPECT_EQ(pictures_->rasterised.size(), 4u);
}

TEST_F(SpriteAtlasTest, APictureThatCannotBeReadIsAskedForOnceAndHasNoRaster) {
  engine::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    NextFrame();
    EXPECT_EQ(sprites_->Find("missing", {40.0f, 40.0f}), nullptr);
    EXPECT_EQ(sprites_->Aspect("missing"), 0.0f);
  }
  EXPECT_EQ(pictures_->aspectCalls["missing"], 1);
  EXPECT_TRUE(pictures_->rasterised.empty());
  EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(SpriteAtlasTest, WithNoSourceEachSpriteIsSaidOnceAndDrawnPlain) {
  SpriteAtlas none(*texture_, nullptr);
  engine::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    none.BeginFrame();
    EXPECT_EQ(none.Find("gem", {40.0f, 40.0f}), nullptr);
    EXPECT_EQ(none.Find("lock", {40.0f, 40.0f}), nullptr);
  }
  EXPECT_EQ(log.ErrorCount(), 2);
}

}  // namespace
}  // namespace platform
