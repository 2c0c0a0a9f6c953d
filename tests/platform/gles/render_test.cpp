// Offscreen rendering through the real GLES path (an SDL window gives it its context and SDL_ttf
// its glyphs), checked at chosen pixels of the read-back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "platform/gles/framebuffer_readback.h"
#include "platform/gles/renderer.h"
#include "platform/gles/ui_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/svg_sprite_source.h"
#include "platform/sdl/ttf_glyph_source.h"
#include "tests/platform/gles/allocation_counter.h"

namespace platform {
namespace {

constexpr glm::ivec2 SIZE{200, 320};
const glm::vec4 BACKGROUND{0.1f, 0.2f, 0.3f, 1.0f};
const glm::vec4 BOX_COLOR{0.8f, 0.4f, 0.2f, 1.0f};

struct Rgba {
  int r, g, b, a;
};

// Colour with the values the shader gives: a face turned to the light is lit by ambient + light.
Rgba Expected(const glm::vec4& color, float lit) {
  const glm::vec4 c = glm::clamp(glm::vec4(glm::vec3(color) * lit, 1.0f), 0.0f, 1.0f) * 255.0f;
  return {static_cast<int>(std::lround(c.r)), static_cast<int>(std::lround(c.g)), static_cast<int>(std::lround(c.b)),
          255};
}

void ExpectNear(const Rgba& actual, const Rgba& expected, const char* what) {
  constexpr int TOLERANCE = 3;
  EXPECT_NEAR(actual.r, expected.r, TOLERANCE) << what;
  EXPECT_NEAR(actual.g, expected.g, TOLERANCE) << what;
  EXPECT_NEAR(actual.b, expected.b, TOLERANCE) << what;
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = SdlWindow::Create({.width = SIZE.x, .height = SIZE.y, .vsync = false}, error).release();
    ASSERT_NE(window_, nullptr) << error;
    renderer_ = Renderer::Create(error).release();
    ASSERT_NE(renderer_, nullptr) << error;
    std::unique_ptr<TtfGlyphSource> glyphs = TtfGlyphSource::Create({}, error);
    ASSERT_NE(glyphs, nullptr) << error;
    // Pictures of the tests' own: a white square and a white 2:1 bar, so a tint shows exactly.
    std::filesystem::create_directories(PictureFolder());
    std::ofstream(PictureFolder() / "white.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#fff"/></svg>)";
    std::ofstream(PictureFolder() / "wide.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"><rect width="20" height="10" fill="#fff"/></svg>)";
    ui_ =
        UiRenderer::Create({}, std::move(glyphs), std::make_unique<SvgSpriteSource>(PictureFolder()), error).release();
    ASSERT_NE(ui_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete ui_;
    delete renderer_;
    delete window_;
    std::filesystem::remove_all(PictureFolder());
  }
  static std::filesystem::path PictureFolder() {
    // One folder per process: CTest runs each test in a process of its own, side by side.
    return std::filesystem::temp_directory_path() / ("quintara_render_test_pictures_" + std::to_string(::getpid()));
  }

  void SetUp() override {
    ASSERT_NE(ui_, nullptr);
    ASSERT_EQ(window_->DrawableSize(), SIZE);
    frame_.Clear();
    frame_.camera = {.clearColor = BACKGROUND};
    // Travelling forward, away from the camera: the faces it sees are fully lit.
    frame_.light = {.direction = {0.0f, 0.0f, 1.0f}, .color = glm::vec3(1.0f), .intensity = 0.5f};
    frame_.ambient = glm::vec3(0.2f);
  }

  void Draw() {
    renderer_->DrawScene(frame_, SIZE);
    ui_->DrawUi(frame_, SIZE);
    pixels_ = ReadFramebuffer(SIZE);
    window_->Present();
  }

  // x right, y down from the top-left, like the canvas.
  Rgba Pixel(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * SIZE.x + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Rgba Center() const { return Pixel(SIZE.x / 2, SIZE.y / 2); }

  bool IsBackground(int x, int y) const {
    const Rgba p = Pixel(x, y);
    const Rgba b = Expected(BACKGROUND, 1.0f);
    return std::abs(p.r - b.r) <= 2 && std::abs(p.g - b.g) <= 2 && std::abs(p.b - b.b) <= 2;
  }

  // Smallest rectangle holding every pixel that is not background, as {minX, minY, maxX, maxY}.
  glm::ivec4 InkBounds() const {
    glm::ivec4 bounds(SIZE.x, SIZE.y, -1, -1);
    for (int y = 0; y < SIZE.y; ++y) {
      for (int x = 0; x < SIZE.x; ++x) {
        if (IsBackground(x, y)) continue;
        bounds = glm::ivec4(std::min(bounds.x, x), std::min(bounds.y, y), std::max(bounds.z, x), std::max(bounds.w, y));
      }
    }
    return bounds;
  }

  void AddBox(const glm::vec3& position, uint32_t materialKey = 1, const glm::vec4& color = BOX_COLOR,
              engine::MeshKind mesh = engine::MeshKind::Box) {
    frame_.instances.push_back(
        {.mesh = mesh, .materialKey = materialKey, .color = color, .model = glm::translate(glm::mat4(1.0f), position)});
  }

  static SdlWindow* window_;
  static Renderer* renderer_;
  static UiRenderer* ui_;
  engine::RenderFrame frame_;
  std::vector<uint8_t> pixels_;
};

SdlWindow* RenderTest::window_ = nullptr;
Renderer* RenderTest::renderer_ = nullptr;
UiRenderer* RenderTest::ui_ = nullptr;

TEST_F(RenderTest, BoxInFrontOfTheCameraShowsItsLitFrontFaceOverTheClearColour) {
  AddBox({0.0f, 0.0f, 4.0f});
  Draw();
  // Lit means the face towards the camera survived culling: a wrong winding would leave the
  // inside of the back face, which faces away from the light (ambient only).
  ExpectNear(Center(), Expected(BOX_COLOR, 0.7f), "box");
  ExpectNear(Pixel(2, 2), Expected(BACKGROUND, 1.0f), "background");
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
}

TEST_F(RenderTest, WorldIsLeftHandedWithYUp) {
  struct Case {
    glm::vec3 position;
    glm::ivec2 pixel;  // where the middle of the box's front face lands (60 degree fov, 200 x 320)
    const char* what;
  };
  const Case cases[] = {
      {{1.5f, 0.0f, 8.0f}, {155, 160}, "+x is right"},
      {{-1.5f, 0.0f, 8.0f}, {45, 160}, "-x is left"},
      {{0.0f, 2.5f, 8.0f}, {100, 68}, "+y is up"},
      {{0.0f, -2.5f, 8.0f}, {100, 252}, "-y is down"},
  };
  for (const Case& c : cases) {
    frame_.instances.clear();
    AddBox(c.position);
    Draw();
    ExpectNear(Pixel(c.pixel.x, c.pixel.y), Expected(BOX_COLOR, 0.7f), c.what);
    ExpectNear(Center(), Expected(BACKGROUND, 1.0f), c.what);
  }
}

TEST_F(RenderTest, CameraRotationFollowsTheWorldConventions) {
  // A yaw of +90 degrees turns the camera's +z onto world +x.
  frame_.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  frame_.light.direction = {1.0f, 0.0f, 0.0f};
  AddBox({5.0f, 0.0f, 0.0f});
  AddBox({0.0f, 0.0f, 5.0f}, 2, {0.0f, 1.0f, 0.0f, 1.0f});  // now to the camera's left, out of view
  Draw();
  ExpectNear(Center(), Expected(BOX_COLOR, 0.7f), "box ahead after the yaw");
}

TEST_F(RenderTest, OrthographicCameraShowsOrthoSizeAsHalfTheHeight) {
  frame_.camera.projection = engine::Projection::Orthographic;
  frame_.camera.orthoSize = 2.0f;
  frame_.camera.position = {0.0f, 0.0f, -10.0f};
  // A box at y = 1.5 spans 1.0..2.0: the top quarter of the view, at any distance.
  AddBox({0.0f, 1.5f, 30.0f});
  Draw();
  ExpectNear(Pixel(SIZE.x / 2, SIZE.y / 8), Expected(BOX_COLOR, 0.7f), "inside the top quarter");
  ExpectNear(Pixel(SIZE.x / 2, SIZE.y * 3 / 8), Expected(BACKGROUND, 1.0f), "below it");
}

TEST_F(RenderTest, OneDrawPerMeshAndMaterialWithColoursPerInstance) {
  const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
  // Same material, two colours: the group is drawn once, each box in its own colour.
  AddBox({-1.5f, 0.0f, 6.0f}, 7, BOX_COLOR);
  AddBox({1.5f, 0.0f, 6.0f}, 7, green);
  AddBox({0.0f, 2.5f, 6.0f}, 8);
  AddBox({0.0f, -2.5f, 6.0f}, 7, BOX_COLOR, engine::MeshKind::Sphere);
  AddBox({0.0f, 0.0f, 20.0f}, 7, BOX_COLOR, engine::MeshKind::Gem);
  AddBox({0.0f, -3.5f, 20.0f}, 7, BOX_COLOR, engine::MeshKind::Gem);
  Draw();
  EXPECT_EQ(renderer_->Stats().drawCalls, 4);  // box/7, box/8, sphere/7, gem/7
  EXPECT_EQ(renderer_->Stats().instances, 6);
  ExpectNear(Pixel(24, 160), Expected(BOX_COLOR, 0.7f), "left box");
  ExpectNear(Pixel(176, 160), Expected(green, 0.7f), "right box");
  EXPECT_FALSE(IsBackground(SIZE.x / 2, SIZE.y / 2)) << "gem";
}

TEST_F(RenderTest, InstancesOutOfViewAreCulledAndOneAcrossTheEdgeIsKept) {
  AddBox({0.0f, 0.0f, -4.0f});    // behind the camera
  AddBox({40.0f, 0.0f, 5.0f});    // far to the right
  AddBox({0.0f, 0.0f, 2000.0f});  // past the far plane
  // Spans x -6..-3 at z 10.5, where the view reaches x -3.8: the centre is out, the right end in.
  frame_.instances.push_back({.color = BOX_COLOR,
                              .model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-4.5f, 0.0f, 10.5f)),
                                                  glm::vec3(3.0f, 1.0f, 1.0f))});
  Draw();
  EXPECT_EQ(renderer_->Stats().culled, 3);
  EXPECT_EQ(renderer_->Stats().instances, 1);
  EXPECT_FALSE(IsBackground(1, SIZE.y / 2)) << "the box across the left edge is drawn";
}

TEST_F(RenderTest, EmissionIsAddedAfterLighting) {
  frame_.light.intensity = 0.0f;
  frame_.ambient = glm::vec3(0.0f);
  frame_.instances.push_back({.color = BOX_COLOR,
                              .emission = {0.0f, 0.0f, 0.5f, 1.0f},
                              .model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 4.0f))});
  Draw();
  ExpectNear(Center(), {0, 0, 128, 255}, "unlit box glows with its emission only");
}

TEST_F(RenderTest, UiIsDrawnInOrderOverTheSceneWithAlpha) {
  const std::vector<uint8_t> greenPixels(4 * 4 * 4, 0);
  std::vector<uint8_t> image = greenPixels;
  for (size_t i = 0; i < image.size(); i += 4) image[i + 1] = image[i + 3] = 255;
  const uint32_t texture = ui_->CreateTexture(4, 4, image);
  ASSERT_NE(texture, 0u);

  AddBox({0.0f, 0.0f, 4.0f});
  frame_.AddQuad({10, 10, 50, 50}, {1, 0, 0, 1});
  frame_.AddQuad({10, 10, 50, 50}, {1, 1, 1, 1}, texture);  // the image over the red quad
  frame_.AddQuad({120, 10, 50, 50}, {1, 1, 1, 1}, texture);
  frame_.AddQuad({120, 10, 50, 50}, {0, 0, 1, 1});     // plain blue over the image
  frame_.AddQuad({0, 150, 200, 20}, {1, 1, 1, 0.5f});  // half-transparent band over the box
  Draw();
  ExpectNear(Pixel(35, 35), {0, 255, 0, 255}, "image drawn after the red quad");
  ExpectNear(Pixel(145, 35), {0, 0, 255, 255}, "blue quad drawn after the image");
  const Rgba box = Expected(BOX_COLOR, 0.7f);
  ExpectNear(Pixel(100, 160), {(box.r + 255) / 2, (box.g + 255) / 2, (box.b + 255) / 2, 255}, "blended band");
  // Draws as few as the overlaps allow: the band over nothing, the opaque red, both images, and
  // the opaque blue that must follow the second image.
  EXPECT_EQ(ui_->Stats().drawCalls, 4);
  ui_->DestroyTexture(texture);
}

TEST_F(RenderTest, LabelsDrawInkInsideTheirRectAtTheirAlignment) {
  struct Case {
    engine::TextAlignX x;
    engine::TextAlignY y;
  };
  const engine::UiRect rect{20, 40, 160, 120};
  const Case cases[] = {{engine::TextAlignX::Left, engine::TextAlignY::Top},
                        {engine::TextAlignX::Center, engine::TextAlignY::Middle},
                        {engine::TextAlignX::Right, engine::TextAlignY::Bottom}};
  for (const Case& c : cases) {
    frame_.Clear();
    frame_.AddText("领取奖励!", {.fontSizePx = 28, .color = {1, 1, 1, 1}, .rect = rect, .alignX = c.x, .alignY = c.y});
    Draw();
    const glm::ivec4 ink = InkBounds();
    ASSERT_GE(ink.z, 0) << "the label drew nothing";
    EXPECT_GE(ink.x, rect.x);
    EXPECT_GE(ink.y, rect.y);
    EXPECT_LE(ink.z, rect.x + rect.width);
    EXPECT_LE(ink.w, rect.y + rect.height);
    // Five characters at 28 px: far wider than tall, and hard against the side it is aligned to.
    EXPECT_GT(ink.z - ink.x, 100);
    const float gapLeft = static_cast<float>(ink.x) - rect.x;
    const float gapRight = rect.x + rect.width - static_cast<float>(ink.z);
    const float gapTop = static_cast<float>(ink.y) - rect.y;
    const float gapBottom = rect.y + rect.height - static_cast<float>(ink.w);
    switch (c.x) {
      case engine::TextAlignX::Left:
        EXPECT_LT(gapLeft, 6.0f);
        break;
      case engine::TextAlignX::Center:
        EXPECT_NEAR(gapLeft, gapRight, 6.0f);
        break;
      case engine::TextAlignX::Right:
        EXPECT_LT(gapRight, 6.0f);
        break;
    }
    switch (c.y) {
      case engine::TextAlignY::Top:
        EXPECT_LT(gapTop, 12.0f);
        break;
      case engine::TextAlignY::Middle:
        EXPECT_NEAR(gapTop, gapBottom, 8.0f);
        break;
      case engine::TextAlignY::Bottom:
        EXPECT_LT(gapBottom, 14.0f);
        break;
    }
  }
}

TEST_F(RenderTest, LatinAndChineseComeFromTheFontThatHasThem) {
  // Droid Sans Fallback has no Latin letters: without the fallback chain "Score" would be boxes,
  // five identical ink blobs. Distinct glyphs give distinct column profiles; check the label has
  // gaps between letters (boxes would too) and that "I" is much narrower than "W".
  const auto inkWidth = [this](const char* text) {
    frame_.Clear();
    frame_.AddText(text, {.fontSizePx = 40, .color = {1, 1, 1, 1}, .rect = {0, 0, 200, 100}});
    Draw();
    const glm::ivec4 ink = InkBounds();
    return ink.z >= 0 ? ink.z - ink.x + 1 : 0;
  };
  const int narrow = inkWidth("I");
  const int wide = inkWidth("W");
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, 3 * narrow);
  EXPECT_GT(inkWidth("领"), 3 * narrow);
}

TEST_F(RenderTest, LabelIsLaidOutOnceAndGlyphsRasterisedOncePerSize) {
  TextAtlas& text = ui_->Text();
  const auto draw = [this](const char* label, float size) {
    frame_.Clear();
    frame_.AddText(label, {.fontSizePx = size, .rect = {0, 0, 200, 100}});
    Draw();
  };
  draw("abcab", 30);
  const int labels = text.LaidOutLabels();
  const int glyphs = text.RasterisedGlyphs();
  draw("abcab", 30);
  draw("abcab", 30);
  EXPECT_EQ(text.LaidOutLabels(), labels) << "same text and size: cached";
  draw("cab", 30);
  EXPECT_EQ(text.LaidOutLabels(), labels + 1);
  EXPECT_EQ(text.RasterisedGlyphs(), glyphs) << "no new characters";
  draw("cab", 31);
  EXPECT_EQ(text.RasterisedGlyphs(), glyphs + 3) << "another size rasterises its own glyphs";
}

// A popping or pulsing element: its label and its picture are made once at their laid-out size
// and drawn larger by its scale, whatever the scale of each frame.
TEST_F(RenderTest, AScaledLabelOrPictureIsDrawnLargerFromWhatItsLaidOutSizeMade) {
  TextAtlas& text = ui_->Text();
  const auto draw = [this](float scale) {
    frame_.Clear();
    const engine::UiRect rect{100.0f - 60.0f * scale, 50.0f - 30.0f * scale, 120.0f * scale, 60.0f * scale};
    frame_.AddText("9876", {.fontSizePx = 30.0f * scale, .color = {1, 1, 1, 1}, .rect = rect});
    frame_.ui.back().drawScale = scale;
    frame_.AddQuad({.rect = {20.0f, 100.0f, 40.0f * scale, 40.0f * scale}, .sprite = "white"});
    frame_.ui.back().drawScale = scale;
    Draw();
    return InkBounds();
  };
  const glm::ivec4 laidOut = draw(1.0f);
  const int glyphs = text.RasterisedGlyphs();
  const int pictures = ui_->Sprites().Rasterised();
  const glm::ivec4 grown = draw(1.4f);
  for (const float scale : {1.1f, 1.23f, 0.8f, 1.37f}) draw(scale);
  EXPECT_EQ(text.RasterisedGlyphs(), glyphs) << "no glyphs at the scaled sizes";
  EXPECT_EQ(ui_->Sprites().Rasterised(), pictures) << "no rasters at the scaled sizes";
  EXPECT_GT(grown.z - grown.x, laidOut.z - laidOut.x) << "drawn larger";
  EXPECT_GT(grown.w - grown.y, laidOut.w - laidOut.y);
}

TEST_F(RenderTest, SteadyFramesAllocateNothing) {
  const auto fill = [this] {
    frame_.Clear();
    for (int i = 0; i < 50; ++i)
      AddBox({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 5.0f, 12.0f}, i % 3);
    AddBox({0.0f, 0.0f, 6.0f}, 9, BOX_COLOR, engine::MeshKind::Gem);
    frame_.AddQuad({0, 0, 200, 40}, {0, 0, 0, 0.5f});
    frame_.AddText("128", {.fontSizePx = 30, .rect = {0, 0, 200, 40}});
    frame_.AddText("领取奖励!",
                   {.fontSizePx = 24, .rect = {0, 250, 200, 40}, .outlineColor = {0, 0, 0, 1}, .outlineWidthPx = 2});
    frame_.AddQuad({.rect = {20, 60, 80, 40}, .color = {1, 0, 0, 1}, .cornerRadiusPx = 12});
    frame_.AddQuad({.rect = {20, 120, 40, 40}, .color = {0, 1, 0, 1}, .sprite = "white", .preserveAspect = true});
  };
  for (int warmUp = 0; warmUp < 2; ++warmUp) {
    fill();
    Draw();
  }
  AllocationCounter counter;
  fill();
  renderer_->DrawScene(frame_, SIZE);
  ui_->DrawUi(frame_, SIZE);
  EXPECT_EQ(counter.Count(), 0);
  window_->Present();
}

TEST_F(RenderTest, BadUiInputIsLoggedAndDrawsSafely) {
  engine::LogCapture log;
  EXPECT_EQ(ui_->CreateTexture(4, 4, std::vector<uint8_t>(10)), 0u);
  EXPECT_FALSE(ui_->UpdateTexture(12345, 1, 1, std::vector<uint8_t>(4)));
  frame_.AddQuad({10, 10, 50, 50}, {1, 0, 0, 1}, 999);                          // unknown texture
  frame_.AddText("ab\xff\xfe", {.fontSizePx = 20, .rect = {0, 100, 200, 50}});  // not UTF-8
  frame_.AddText("tiny", {.fontSizePx = 0, .rect = {0, 200, 200, 50}});         // no size
  Draw();
  Draw();
  ExpectNear(Pixel(35, 35), {255, 0, 0, 255}, "unknown texture falls back to plain colour");
  EXPECT_EQ(log.ErrorCount(), 5) << "each fault once, not once per frame";
}

// The share of pixel (x, y) inside the rounded rect, by 16 x 16 samples: what an exactly
// anti-aliased edge would give it.
float TrueCoverage(const engine::UiRect& rect, float radius, int x, int y) {
  constexpr int STEPS = 16;
  const glm::vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  const glm::vec2 inner = glm::vec2(rect.width, rect.height) / 2.0f - radius;
  int inside = 0;
  for (int i = 0; i < STEPS; ++i) {
    for (int j = 0; j < STEPS; ++j) {
      const glm::vec2 p(static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / STEPS,
                        static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / STEPS);
      const glm::vec2 beyond = glm::max(glm::abs(p - centre) - inner, 0.0f);
      if (glm::length(beyond) <= radius && std::abs(p.x - centre.x) <= rect.width / 2 &&
          std::abs(p.y - centre.y) <= rect.height / 2)
        ++inside;
    }
  }
  return static_cast<float>(inside) / (STEPS * STEPS);
}

TEST_F(RenderTest, RoundedCornersCoverEachPixelByItsShareInsideThemForPlainAndSpriteQuads) {
  const engine::UiRect rect{40, 40, 120, 80};
  constexpr float RADIUS = 20.0f;
  struct Case {
    const char* sprite;
    glm::vec4 color;
  };
  const Case cases[] = {{"", {1, 0, 0, 1}}, {"white", {0, 1, 0, 1}}};
  const Rgba back = Expected(BACKGROUND, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    frame_.Clear();
    frame_.AddQuad({.rect = rect, .color = c.color, .sprite = c.sprite, .cornerRadiusPx = RADIUS});
    Draw();
    const Rgba full = Expected(c.color, 1.0f);
    ExpectNear(Pixel(100, 80), full, "centre");
    ExpectNear(Pixel(100, 40), full, "middle of the top edge: a straight edge stays hard");
    ExpectNear(Pixel(40, 40), back, "the corner's own pixel is outside the arc");
    // Every pixel of the four corner squares against its true coverage: the edge is smooth (no
    // pixel far from its share) and partly covered pixels exist (it is not aliased).
    int partial = 0;
    float worst = 0.0f;
    for (int y = 40; y < 120; ++y) {
      for (int x = 40; x < 160; ++x) {
        const bool corner = (x < 60 || x >= 140) && (y < 60 || y >= 100);
        if (!corner) continue;
        const float coverage = TrueCoverage(rect, RADIUS, x, y);
        const Rgba p = Pixel(x, y);
        const int channel = c.color.r > 0.5f ? p.r : p.g;
        const int from = c.color.r > 0.5f ? back.r : back.g;
        const float shown = static_cast<float>(channel - from) / static_cast<float>(255 - from);
        worst = std::max(worst, std::abs(shown - coverage));
        if (shown > 0.1f && shown < 0.9f) ++partial;
      }
    }
    EXPECT_LT(worst, 0.2f);
    EXPECT_GT(partial, 4 * 10) << "each arc of 20 px crosses well over 10 pixels part way";
  }
}

TEST_F(RenderTest, ATurnedQuadIsDrawnTurnedAboutItsCentrePlainOrAsASprite) {
  struct Case {
    const char* what;
    std::string_view sprite;
  };
  for (const Case& c : {Case{"plain", ""}, Case{"sprite", "wide"}}) {
    SCOPED_TRACE(c.what);
    frame_.Clear();
    frame_.camera = {.clearColor = BACKGROUND};
    // A 120 x 40 bar across the middle, turned a quarter counterclockwise: it stands upright.
    frame_.AddQuad({.rect = {40, 140, 120, 40}, .color = {0, 0, 1, 1}, .sprite = c.sprite});
    frame_.ui.back().rotation = glm::half_pi<float>();
    Draw();
    ExpectNear(Pixel(100, 160), {0, 0, 255, 255}, "centre");
    ExpectNear(Pixel(100, 110), {0, 0, 255, 255}, "above the centre, where the turned bar reaches");
    EXPECT_TRUE(IsBackground(150, 160)) << "right of the centre, where the bar lay before it turned";
    EXPECT_TRUE(IsBackground(100, 90)) << "beyond the turned bar's end";
  }
  // Turned and opaque, it hides nothing of what lies under the box it had upright.
  frame_.Clear();
  frame_.camera = {.clearColor = BACKGROUND};
  frame_.AddQuad({.rect = {0, 0, 200, 320}, .color = {1, 0, 0, 0.5f}});
  frame_.AddQuad({.rect = {40, 140, 120, 40}, .color = {0, 0, 1, 1}});
  frame_.ui.back().rotation = glm::half_pi<float>();
  Draw();
  EXPECT_FALSE(IsBackground(150, 160)) << "the translucent panel under where the bar lay";
  ExpectNear(Pixel(100, 110), {0, 0, 255, 255}, "the turned bar over it");
}

TEST_F(RenderTest, SpritesAreTintedAndFittedOrStretchedToTheirRect) {
  struct Case {
    bool preserveAspect;
    int left;  // first column drawn
    int right;
  };
  // A 2:1 picture in a 4:1 rect: fitted it keeps the middle half, stretched it fills the rect.
  const Case cases[] = {{true, 60, 139}, {false, 20, 179}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preserveAspect);
    frame_.Clear();
    frame_.AddQuad(
        {.rect = {20, 20, 160, 40}, .color = {0, 0, 1, 1}, .sprite = "wide", .preserveAspect = c.preserveAspect});
    Draw();
    EXPECT_EQ(InkBounds(), glm::ivec4(c.left, 20, c.right, 59));
    ExpectNear(Pixel(100, 40), {0, 0, 255, 255}, "tinted blue");
  }
}

TEST_F(RenderTest, AMissingPictureIsDrawnInPlainColourAndSaidOnce) {
  engine::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    frame_.Clear();
    frame_.AddQuad({.rect = {20, 20, 60, 60}, .color = {1, 0, 0, 1}, .sprite = "nowhere", .cornerRadiusPx = 8});
    Draw();
  }
  ExpectNear(Pixel(50, 50), {255, 0, 0, 255}, "plain colour in its place");
  ExpectNear(Pixel(20, 20), Expected(BACKGROUND, 1.0f), "with its corners still rounded");
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("ui: sprite 'nowhere' has no picture at '" + (PictureFolder() / "nowhere.svg").string() +
                           "'; drawn as plain colour"));
}

TEST_F(RenderTest, PanelsLabelsAndSpritesShareThreeDrawsUntilAnOutsideTextureComesBetween) {
  const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
  const uint32_t picture = ui_->CreateTexture(4, 4, pixels);
  ASSERT_NE(picture, 0u);
  const auto mixed = [this] {
    frame_.AddQuad({0, 0, 200, 320}, {0, 0, 0, 0.4f});
    frame_.AddQuad({.rect = {20, 20, 160, 60}, .color = {1, 0.5f, 0, 1}, .cornerRadiusPx = 20});
    frame_.AddQuad({.rect = {30, 30, 40, 40}, .color = {1, 1, 1, 1}, .sprite = "white"});
    frame_.AddText("Simple",
                   {.fontSizePx = 24, .rect = {70, 20, 110, 60}, .outlineColor = {0, 0, 0, 1}, .outlineWidthPx = 2});
    frame_.AddText("领取", {.fontSizePx = 24, .rect = {20, 90, 160, 40}});
  };
  struct Case {
    const char* what;
    bool outsideTexture;
    int draws;
  };
  // Opaque middles, blended panels and corners, then the atlas's icons and labels.
  const Case cases[] = {{"veil, rounded button, icon, outlined and plain labels", false, 3},
                        {"a downloaded picture between two such groups", true, 7}};
  for (const Case& c : cases) {
    frame_.Clear();
    mixed();
    if (c.outsideTexture) {
      frame_.AddQuad({40, 150, 120, 60}, {1, 1, 1, 1}, picture);
      mixed();
    }
    Draw();
    EXPECT_EQ(ui_->Stats().drawCalls, c.draws) << c.what;
  }
  ui_->DestroyTexture(picture);
}

TEST_F(RenderTest, AVeilUnderOpaquePanelsShowsAroundThemAndInTheirCornersAsIfDrawnWhole) {
  // The veil is left out under the panels' middles (they hide it), never where it shows.
  frame_.AddQuad({0, 0, 200, 320}, {1, 1, 1, 0.5f});
  frame_.AddQuad({.rect = {40, 40, 120, 80}, .color = {1, 0, 0, 1}, .cornerRadiusPx = 20});
  frame_.AddQuad({40, 200, 120, 60}, {0, 0, 1, 1});
  frame_.AddQuad({90, 60, 20, 200}, {0, 1, 0, 0.5f});  // a translucent bar over both, drawn after them
  Draw();
  const Rgba back = Expected(BACKGROUND, 1.0f);
  const Rgba veiled{(back.r + 255) / 2, (back.g + 255) / 2, (back.b + 255) / 2, 255};
  ExpectNear(Pixel(10, 10), veiled, "veil around the panels");
  ExpectNear(Pixel(41, 41), veiled, "veil in the rounded corner");
  ExpectNear(Pixel(60, 160), veiled, "veil between the panels");
  ExpectNear(Pixel(60, 80), {255, 0, 0, 255}, "the rounded panel");
  ExpectNear(Pixel(60, 230), {0, 0, 255, 255}, "the square panel");
  ExpectNear(Pixel(100, 80), {128, 128, 0, 255}, "the bar over the red panel");
  ExpectNear(Pixel(100, 230), {0, 128, 128, 255}, "the bar over the blue panel");
}

TEST_F(RenderTest, AnOutlineKeepsALabelReadableOverItsOwnColour) {
  // White letters over white: only an outline can show them.
  const auto darkPixels = [this](const char* text, float outline) {
    frame_.Clear();
    frame_.AddQuad({0, 0, 200, 320}, {1, 1, 1, 1});
    frame_.AddText(text, {.fontSizePx = 48,
                          .color = {1, 1, 1, 1},
                          .rect = {0, 100, 200, 100},
                          .outlineColor = {0, 0, 0, 1},
                          .outlineWidthPx = outline});
    Draw();
    int dark = 0;
    for (int y = 0; y < SIZE.y; ++y) {
      for (int x = 0; x < SIZE.x; ++x) dark += Pixel(x, y).r < 128 ? 1 : 0;
    }
    return dark;
  };
  for (const char* text : {"88", "领取"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(darkPixels(text, 0.0f), 0);
    const int thin = darkPixels(text, 2.0f);
    EXPECT_GT(thin, 150);
    EXPECT_GT(darkPixels(text, 4.0f), thin * 3 / 2) << "a wider outline is wider";
  }
}

}  // namespace
}  // namespace platform
