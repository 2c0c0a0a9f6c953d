// The splash: its picture fades to 0.1 over 2.5 s on the default ease, then the main scene loads
// asynchronously; without a picture it can fade, it says so and loads the main scene at once.
#include "game/ui/splash.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "tests/support/recorder.h"
#include "tests/support/stamped_log.h"

namespace quintara {
namespace {

using engine::GameObject;

struct SplashTest : ::testing::Test {
  engine::World world{engine::testing::TestWorld()};  // 1/60 s frames

  SplashTest() {
    world.RegisterScene(Splash::MAIN_SCENE, [](engine::World& w) { w.CreateObject("main scene"); });
  }
  Splash& AddSplash() { return world.CreateObject("Splash").AddComponent<Splash>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(SplashTest, ThePictureFadesFromWhereItIsThenTheMainSceneLoads) {
  for (const float startAlpha : {1.0f, 0.6f}) {
    SCOPED_TRACE(startAlpha);
    world.LoadSceneNow(Splash::MAIN_SCENE);  // a fresh start for each case
    GameObject& shown = world.CreateObject("SplashImage");
    engine::Image& faded = shown.AddComponent<engine::Image>();
    faded.color.a = startAlpha;
    AddSplash().splash = &shown;
    const int loads = world.SceneLoadCount();

    Frames(1);   // the fade starts before the first frame's updates and moves from the next one
    Frames(75);  // half of 2.5 s: three quarters of the way on quadratic ease-out
    EXPECT_NEAR(faded.color.a,
                startAlpha + (Splash::FADED_ALPHA - startAlpha) * engine::EvaluateEase(engine::Ease::OutQuad, 0.5f),
                1e-4f);
    Frames(75);
    EXPECT_EQ(faded.color.a, Splash::FADED_ALPHA);
    EXPECT_EQ(world.SceneLoadCount(), loads);  // asynchronous: not in the frame the fade lands
    Frames(1);
    EXPECT_EQ(world.SceneLoadCount(), loads + 1);
    EXPECT_EQ(world.ActiveSceneName(), Splash::MAIN_SCENE);
    EXPECT_NE(world.Find("main scene"), nullptr);
  }
}

TEST_F(SplashTest, WithoutAPictureToFadeItSaysSoAndLoadsTheMainSceneAtOnce) {
  struct Case {
    const char* what;
    std::function<void(SplashTest&, Splash&)> setUp;
    const char* line;  // the error, or null when the tween says it
  };
  const Case cases[] = {
      {"no picture", [](SplashTest&, Splash&) {},
       "splash \"Splash\": no picture with an Image to fade; \"Main\" loads at once"},
      {"a picture without an Image", [](SplashTest& t, Splash& s) { s.splash = &t.world.CreateObject("plain"); },
       "splash \"Splash\": no picture with an Image to fade; \"Main\" loads at once"},
      {"an inactive picture",
       [](SplashTest& t, Splash& s) {
         GameObject& hidden = t.world.CreateObject("SplashImage");
         hidden.AddComponent<engine::Image>();
         hidden.SetActive(false);
         s.splash = &hidden;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.LoadSceneNow(Splash::MAIN_SCENE);
    Splash& splash = AddSplash();
    c.setUp(*this, splash);
    const int loads = world.SceneLoadCount();
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(world.SceneLoadCount(), loads + 1);
    EXPECT_EQ(world.ActiveSceneName(), Splash::MAIN_SCENE);
    EXPECT_GE(log.ErrorCount(), 1);
    if (c.line != nullptr) {
      EXPECT_TRUE(engine::testing::StampedContains(log, c.line));
    }
  }
}

}  // namespace
}  // namespace quintara
