// The splash scene: the title on a picture that covers any window, faded, then "Main" in its place.
#include "game/scenes/splash_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/world_platform.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/colour_vision.h"
#include "game/core/game_manager.h"
#include "game/scenes/scenes.h"
#include "game/ui/contrast_ink.h"
#include "game/ui/splash.h"
#include "game/ui/tip_box.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara::scene {
namespace {

// Steps a world holding the splash scene and checks its cover picture, the title's contrast and
// the change to "Main". The constructor sets the platform services and registers the scenes before
// it loads the splash scene, so a test begins with the scene built and no frame run. Time advances
// solely by steps of 1/60 s, which is why durations are counted in frames.
struct SplashSceneTest : ::testing::Test {
  platform::DesktopPlatform phone;  // outlives the world
  engine::World world{engine::WorldDesc{.seed = 7, .fixedStep = 1.0f / 60.0f}};

  SplashSceneTest() {
    engine::SetPlatformServices(world, phone.Services());
    RegisterScenes(world);
    world.LoadSceneNow(SPLASH);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(SplashSceneTest, TheTitleLiesOnAPictureThatCoversEveryWindow) {
  engine::GameObject* picture = world.Find("SplashImage");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(world.FindComponent<Splash>()->splash.Get(), picture);
  const auto* title = world.Find("Title")->GetComponent<engine::Text>();
  EXPECT_EQ(title->text, "QUINTARA");
  EXPECT_EQ(title->Object().transform.Parent(), picture);
  for (const engine::Screen screen :
       {engine::Screen{405, 720}, engine::Screen{1080, 2400}, engine::Screen{1280, 720}}) {
    SCOPED_TRACE(::testing::Message() << screen.width << " x " << screen.height);
    // The screen is changed in place and the rectangle read with no step between, so ScreenRect
    // has to follow the new size at once.
    world.GetScreen() = screen;
    const engine::UiRect covered = picture->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(covered.x, 0.0f, 1e-2f);
    EXPECT_NEAR(covered.y, 0.0f, 1e-2f);
    EXPECT_NEAR(covered.width, static_cast<float>(screen.width), 1e-2f);
    EXPECT_NEAR(covered.height, static_cast<float>(screen.height), 1e-2f);
  }
}

// Dark on the bright picture, light once the sky shows through it: at no frame of the fade does the
// title go dark on dark.
TEST_F(SplashSceneTest, TheTitleStandsOutFromWhatIsBehindItAllThroughTheFade) {
  const auto* image = world.Find("SplashImage")->GetComponent<engine::Image>();
  const auto* title = world.Find("Title")->GetComponent<engine::Text>();
  const engine::Color sky = world.FindComponent<engine::Camera>()->clearColor;
  float least = 21.0f;
  // These are the start frame and 149 frames of the fade, so the splash scene is still loaded and
  // the image and title pointers stay valid.
  for (int frame = 0; frame < 150; ++frame) {
    world.Step();
    // Alpha 1 gives the picture's colour, 0 the sky. With sky 0.2, picture 1.0 and alpha 0.25 a
    // channel comes to 0.2 + 0.8 * 0.25 = 0.4.
    const engine::Color behind = sky + (image->color - sky) * image->color.a;
    least = std::min(least, ContrastRatio(title->color, behind));
  }
  EXPECT_GT(least, 2.5f);
  EXPECT_GT(title->color.r, 0.9f) << "light on the sky at the end";
}

TEST_F(SplashSceneTest, ThePictureFadesAndThenMainOpensWithItsTipBoxHidden) {
  const auto* image = world.Find("SplashImage")->GetComponent<engine::Image>();
  EXPECT_EQ(image->color.a, 1.0f);
  Frames(1 + 150);  // the start, then 2.5 s
  EXPECT_EQ(world.ActiveSceneName(), SPLASH);
  EXPECT_EQ(world.Find("SplashImage")->GetComponent<engine::Image>()->color.a, Splash::FADED_ALPHA);
  // The fully faded picture is still there after step 151; the scene changes on step 152.
  Frames(1);
  EXPECT_EQ(world.ActiveSceneName(), "Main");
  EXPECT_EQ(world.Find("SplashImage"), nullptr);
  ASSERT_NE(GameManager::Instance(world), nullptr);
  Frames(1);
  ASSERT_NE(TipBox::Instance(world), nullptr);
  EXPECT_FALSE(TipBox::Instance(world)->Object().ActiveSelf());
}

}  // namespace
}  // namespace quintara::scene
