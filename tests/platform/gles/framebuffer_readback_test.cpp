// Reading back what was drawn: rows turned the right way up.
#include "platform/gles/framebuffer_readback.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

TEST(FramebufferReadback, GivesWhatWasDrawnAsRgbaTopRowFirst) {
  // Must come before the window is created, because SDL reads the variable when it starts its
  // video driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  constexpr glm::ivec2 SIZE{64, 48};
  std::string error;
  auto window = SdlWindow::Create({.width = SIZE.x, .height = SIZE.y, .vsync = false}, error);
  ASSERT_NE(window, nullptr) << error;
  ASSERT_EQ(window->DrawableSize(), SIZE);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // glClear respects the scissor box, so the second clear paints only GL rows 40 to 47 and the
  // rest stays blue.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, SIZE.y - 8, SIZE.x, 8);  // GL counts rows from the bottom: this is the top band
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  const std::vector<uint8_t> pixels = ReadFramebuffer(SIZE);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(SIZE.x) * SIZE.y * 4);
  // Four bytes a pixel, row after row: (2, 2) starts at byte (2 * 64 + 2) * 4 = 520.
  const auto at = [&](int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * SIZE.x + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  // Row 2 lies in the red band only if the rows were turned over; in GL's own order it would be
  // blue.
  EXPECT_EQ(at(2, 2), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(at(2, SIZE.y - 2), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_TRUE(ReadFramebuffer({0, 0}).empty());
}

}  // namespace
}  // namespace platform
