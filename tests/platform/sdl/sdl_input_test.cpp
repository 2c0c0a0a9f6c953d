// SDL events onto the input model: edges within one frame, HiDPI and touch positions, the first
// finger only, touch's synthetic mouse events left out, keys with their release edge.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "tests/support/sdl_events.h"

namespace platform {
namespace {

using testing_support::Finger;
using testing_support::Mouse;

SDL_Event Key(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

struct SdlInputTest : ::testing::Test {
  engine::World world{{.seed = 1, .fixedStep = 1.0f / 60.0f}};
  SdlInput input;
  SdlInputTest() {
    // Touch positions are fractions of the window, so the finger test's expected pixels follow
    // from this size: 0.25 x 720 = 180 and 0.5 x 1280 = 640.
    world.GetScreen() = {720, 1280};
    world.GetInput().AddSource(&input);
  }
  const engine::Input& Frame() {
    world.Step();
    return world.GetInput();
  }
};

TEST_F(SdlInputTest, AClickInsideOneFrameIsBothADownAndAnUpAtDrawablePixels) {
  input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), 2.0f);  // HiDPI: 2 pixels a point
  input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 200), 2.0f);
  const engine::Input& in = Frame();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), engine::Vec2(200.0f, 400.0f));
  // No event came in between, so this step must drop the down edge; the next line reads the same
  // step, without another Frame(), for the up edge.
  EXPECT_FALSE(Frame().PointerDown());
  EXPECT_FALSE(world.GetInput().PointerUp());
}

// A click is pressed and released where it was made, whatever the mouse does next in the same
// frame: the move shows in the next frame, as does a move just after a press (a drag's start).
TEST_F(SdlInputTest, AClickFollowedInTheSameFrameByAMoveStillClicksTheButtonUnderIt) {
  world.SetUiInputHandler(engine::UiInput{});
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& rect = world.CreateObject("Button", &canvas).AddComponent<engine::RectTransform>();
  rect.sizeDelta = {200.0f, 200.0f};  // the middle of the 720 x 1280 screen
  int clicks = 0;
  rect.Object().AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
  for (const bool clickInOneFrame : {true, false}) {
    SCOPED_TRACE(clickInOneFrame ? "down and up in one frame" : "down and up in two");
    clicks = 0;
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 360, 640), 1.0f);
    if (!clickInOneFrame) {
      input.HandleEvent(Mouse(SDL_MOUSEMOTION, 700, 100), 1.0f);
      EXPECT_EQ(Frame().PointerPosition(), engine::Vec2(360.0f, 640.0f)) << "the press where it was made";
      EXPECT_EQ(Frame().PointerPosition(), engine::Vec2(700.0f, 100.0f)) << "the move after it";
      input.HandleEvent(Mouse(SDL_MOUSEMOTION, 370, 650), 1.0f);
    }
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 370, 650), 1.0f);
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 700, 100), 1.0f);
    EXPECT_EQ(Frame().PointerPosition(), engine::Vec2(370.0f, 650.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Frame().PointerPosition(), engine::Vec2(700.0f, 100.0f));
  }
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndTouchesOwnMouseCopiesAreLeftOut) {
  input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), 1.0f);
  // Were this copy taken, the pointer would jump to (1, 1) instead of staying on the finger.
  input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), 1.0f);
  input.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), 1.0f);  // a second finger
  const engine::Input& in = Frame();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), engine::Vec2(180.0f, 640.0f));

  input.HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), 1.0f);
  EXPECT_TRUE(Frame().PointerHeld()) << "the second finger's lift is not the pointer's";
  input.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), 1.0f);
  input.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), 1.0f);
  EXPECT_TRUE(Frame().PointerUp());
  EXPECT_FALSE(world.GetInput().PointerHeld());
  EXPECT_EQ(world.GetInput().PointerPosition(), engine::Vec2(360.0f, 640.0f));
}

TEST_F(SdlInputTest, KeysAreHeldUntilReleasedAndTheReleaseLastsOneFrame) {
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE), 1.0f);
  input.HandleEvent(Key(SDL_KEYDOWN, SDLK_q), 1.0f);  // not one of the game's keys
  EXPECT_TRUE(Frame().KeyHeld(engine::Key::Space));
  // A second step without events: held is a state that lasts, unlike the edges.
  EXPECT_TRUE(Frame().KeyHeld(engine::Key::Space));
  input.HandleEvent(Key(SDL_KEYUP, SDLK_SPACE), 1.0f);
  // No press came before this one, so the release alone must give the key-up edge.
  input.HandleEvent(Key(SDL_KEYUP, SDLK_AC_BACK), 1.0f);  // a phone's back button is Escape
  const engine::Input& in = Frame();
  EXPECT_FALSE(in.KeyHeld(engine::Key::Space));
  EXPECT_TRUE(in.KeyUp(engine::Key::Space));
  EXPECT_TRUE(in.KeyUp(engine::Key::Escape));
  EXPECT_FALSE(Frame().KeyUp(engine::Key::Space));
}

}  // namespace
}  // namespace platform
