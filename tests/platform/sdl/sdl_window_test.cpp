// The window's own keys and surface, and screenshots written from read-back pixels.
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "platform/sdl/screenshot.h"

namespace platform {
namespace {

// Opens real SdlWindow objects on SDL's offscreen driver and checks their key handling and the
// multisampling they obtain, then writes screenshots and reads them back with SDL_image. SIZE is
// shared by the windows and the screenshots, so pixel buffers and expected messages follow from
// it. The fixture serves only the key test; the sampling test creates a window for each case
// itself, and the screenshot tests need no window.
constexpr glm::ivec2 SIZE{64, 48};

struct Window : ::testing::Test {
  std::unique_ptr<SdlWindow> window;

  void SetUp() override {
    // Set before the window is created, because SDL reads the variable when its video starts. The
    // offscreen driver needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = SdlWindow::Create({.width = SIZE.x, .height = SIZE.y, .vsync = false}, error);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the window
    // without a null check.
    ASSERT_NE(window, nullptr) << error;
  }
};

TEST_F(Window, F11TogglesFullscreenAndOtherKeysAreNotTheWindows) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  EXPECT_FALSE(window->HandleEvent(key));
  key.key.keysym.sym = SDLK_F11;
  // The later checks compare with this starting state, so the test holds whether the window opens
  // fullscreen or not.
  const bool before = window->Fullscreen();
  EXPECT_TRUE(window->HandleEvent(key));
  EXPECT_NE(window->Fullscreen(), before);
  EXPECT_TRUE(window->HandleEvent(key));
  EXPECT_EQ(window->Fullscreen(), before);
  // The repeated press still counts as handled, so HandleEvent returns true while the mode stays
  // as it was.
  key.key.repeat = 1;  // a held key does not flicker the window
  EXPECT_TRUE(window->HandleEvent(key));
  EXPECT_EQ(window->Fullscreen(), before);
}

TEST(WindowSamples, AMultisampledSurfaceIsTakenWhereOfferedAndAPlainOneWhereNot) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  struct Case {
    int asked;
    int got;  // on llvmpipe: 4x only, and a request for 2 gives 4
    const char* said;
  };
  const Case llvmpipe[] = {{0, 0, "gl: no multisampling asked for"},
                           {4, 4, "gl: 4x multisampling (asked for 4x)"},
                           {2, 4, "gl: 4x multisampling (asked for 2x)"},
                           {16, 0, "gl: no multisampling: the driver offers no 16x surface"}};
  // softpipe offers no multisampled surface at all; Mesa draws on it where GALLIUM_DRIVER says so
  // (the emulated arm64 runs), else on llvmpipe.
  const Case softpipe[] = {{0, 0, "gl: no multisampling asked for"},
                           {4, 0, "gl: no multisampling: the driver offers no 4x surface"},
                           {16, 0, "gl: no multisampling: the driver offers no 16x surface"}};
  const char* driver = std::getenv("GALLIUM_DRIVER");
  const bool onSoftpipe = driver != nullptr && std::string_view(driver) == "softpipe";
  // The two tables differ in length, and both arms of the conditional need one type, hence the
  // spans.
  for (const Case& c : onSoftpipe ? std::span<const Case>(softpipe) : std::span<const Case>(llvmpipe)) {
    SCOPED_TRACE(c.asked);
    // A new capture for each case, so a line logged by an earlier window cannot satisfy this one.
    engine::LogCapture log;
    std::string error;
    auto window = SdlWindow::Create({.width = SIZE.x, .height = SIZE.y, .vsync = false, .samples = c.asked}, error);
    ASSERT_NE(window, nullptr) << "no multisampled surface is no reason to have no window: " << error;
    EXPECT_EQ(window->Samples(), c.got);
    const auto lines = log.Lines();  // a refused surface's line goes on with the driver's words
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const engine::LogCapture::Line& line) { return line.text.starts_with(c.said); }));
  }
}

TEST(Screenshot, WritesThePixelsAsAnOpaquePngTopRowFirst) {
  // A red band along the top over see-through blue.
  std::vector<uint8_t> pixels(static_cast<size_t>(SIZE.x) * SIZE.y * 4);
  for (int y = 0; y < SIZE.y; ++y) {
    for (int x = 0; x < SIZE.x; ++x) {
      uint8_t* p = &pixels[(static_cast<size_t>(y) * SIZE.x + x) * 4];
      // Rows 0 to 7 are opaque red and the other 40 are blue with alpha 0. Green is never written
      // and keeps the vector's zero.
      const bool top = y < 8;
      p[0] = top ? 255 : 0;
      p[2] = top ? 0 : 255;
      p[3] = top ? 255 : 0;
    }
  }
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "quintara_screenshot_test.png";
  // A file left by an earlier run would otherwise let the load below pass without a save.
  std::filesystem::remove(path);
  ASSERT_TRUE(SaveScreenshot(path.string(), SIZE, pixels));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loaded surface may have another pixel layout; RGBA32 puts the bytes in the order red,
  // green, blue, alpha on any byte order, as the lambda below reads them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, SIZE.x);
  EXPECT_EQ(rgba->h, SIZE.y);
  const auto at = [rgba](int x, int y) {
    // Rows are stepped by pitch, which is in bytes and may be larger than width x 4.
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(2, 2), (std::array<int, 4>{255, 0, 0, 255}));
  // Row 46 went in with alpha 0 and comes back with 255 and its blue intact: saving overrides the
  // alpha without blending the colour away.
  EXPECT_EQ(at(2, SIZE.y - 2), (std::array<int, 4>{0, 0, 255, 255}));
  SDL_FreeSurface(rgba);
  std::filesystem::remove(path);
}

TEST(Screenshot, PixelsThatDoNotFillTheSizeAreNotSavedAndSaySo) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "quintara_screenshot_short.png";
  std::filesystem::remove(path);
  // A full picture is 64 x 48 x 4 = 12288 bytes; the cases are none at all and 12284, a single
  // pixel short.
  for (const size_t bytes : {size_t{0}, static_cast<size_t>(SIZE.x) * SIZE.y * 4 - 4}) {
    engine::LogCapture log;
    EXPECT_FALSE(SaveScreenshot(path.string(), SIZE, std::vector<uint8_t>(bytes)));
    EXPECT_TRUE(log.Contains("screenshot: nothing to save at 64 x 48"));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform
