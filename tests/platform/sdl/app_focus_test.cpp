// The window leaving the screen pauses the game: no game time passes and the music stops; coming
// back it stays paused until a tap, which reaches neither the game nor a button under it, and the
// game goes on where it was, with no jump of game time.
#include "platform/sdl/app_focus.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/world_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "tests/support/sdl_events.h"

namespace platform {
namespace {

using testing_support::Finger;
using testing_support::Mouse;

SDL_Event AppEvent(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

// The game's share of a tap: a press that the UI did not take (what makes the ball swing bridges).
class GameTaps final : public engine::ComponentOf<GameTaps> {
 public:
  int taps = 0;
  void Update() override {
    const engine::Input& input = GetWorld().GetInput();
    if (input.PointerDown() && !input.PointerOverUI()) ++taps;
  }
};

constexpr int CENTRE_X = 360, CENTRE_Y = 640;  // on the button
constexpr int AWAY_X = 100, AWAY_Y = 100;      // on the game

struct AppFocusTest : ::testing::Test {
  engine::ManualClock clock;
  engine::World world{{.seed = 1, .clock = &clock}};
  engine::SilentAudioBackend audio;
  const engine::AudioClip music{"music", 44100, std::vector<int16_t>(44100)};
  SdlInput input;
  AppFocus focus{input};
  GameTaps& game = world.CreateObject("Game").AddComponent<GameTaps>();
  int clicks = 0;

  AppFocusTest() {
    world.GetScreen() = {720, 1280};
    world.GetInput().AddSource(&input);
    world.SetUiInputHandler(engine::UiInput{});
    engine::SetAudioBackend(world, &audio);
    auto& source = world.CreateObject("Music").AddComponent<engine::AudioSource>();
    source.clip = &music;
    source.loop = true;
    source.Play();
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& button = world.CreateObject("Button", &canvas);
    button.AddComponent<engine::RectTransform>().sizeDelta = {200, 100};
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
  }
  ~AppFocusTest() override { engine::SetAudioBackend(world, nullptr); }

  // As the window's run does: the app takes what is its own, the game's input gets the rest.
  void Send(const SDL_Event& event) {
    if (!focus.HandleEvent(event, world)) input.HandleEvent(event, 1.0f);
  }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    world.Step();
  }
  void Click(int x, int y) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    Frame();
    Send(Mouse(SDL_MOUSEBUTTONUP, x, y));
    Frame();
  }
};

TEST_F(AppFocusTest, TheGameStaysPausedWhenBackUntilATapThatIsTheAppsAlone) {
  const struct {
    const char* name;
    SDL_Event away;
    SDL_Event back;
    bool touch;  // the resuming tap is a finger's (with the mouse copy SDL makes of it)
  } cases[] = {
      {"focus, mouse", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {"minimised, touch", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
      {"background, touch", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND), true},
  };
  Frame();
  Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double before = world.GetTime().time;
    EXPECT_TRUE(focus.HandleEvent(c.away, world));
    EXPECT_TRUE(world.IsPaused());
    EXPECT_TRUE(audio.LoopPaused());
    Frame();
    EXPECT_TRUE(focus.HandleEvent(c.back, world));
    EXPECT_TRUE(world.IsPaused()) << "back, but waiting for the player";
    EXPECT_TRUE(audio.LoopPaused());
    clock.Advance(30.0);  // the player was away half a minute
    Frame();
    EXPECT_EQ(world.GetTime().time, before);

    // The tap lands on the button: it resumes and does nothing else.
    if (c.touch) {
      Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
      Send(Mouse(SDL_MOUSEBUTTONDOWN, CENTRE_X, CENTRE_Y, SDL_TOUCH_MOUSEID));
    } else {
      Send(Mouse(SDL_MOUSEBUTTONDOWN, CENTRE_X, CENTRE_Y));
    }
    EXPECT_FALSE(world.IsPaused());
    EXPECT_FALSE(audio.LoopPaused());
    Frame();
    EXPECT_EQ(world.GetTime().deltaTime, 0.0f) << "no jump over the time away";
    if (c.touch) {
      Send(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
      Send(Mouse(SDL_MOUSEBUTTONUP, CENTRE_X, CENTRE_Y, SDL_TOUCH_MOUSEID));
    } else {
      Send(Mouse(SDL_MOUSEBUTTONUP, CENTRE_X, CENTRE_Y));
    }
    Frame();
    EXPECT_FALSE(world.GetInput().PointerOverUI()) << "the UI saw no pointer";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(game.taps, 0);
    EXPECT_NEAR(world.GetTime().time, before + 1.0 / 60.0, 1e-9);
  }
  // Taps after the resume are everyone's again.
  Click(CENTRE_X, CENTRE_Y);
  EXPECT_EQ(clicks, 1);
  Click(AWAY_X, AWAY_Y);
  EXPECT_EQ(game.taps, 1);
}

TEST_F(AppFocusTest, APressHeldWhenTheAppLeftIsForgottenAndThePointerWhilePausedIsDropped) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, CENTRE_X, CENTRE_Y));
  Frame();  // the button took the press
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  for (const SDL_Event& e : {Mouse(SDL_MOUSEBUTTONUP, CENTRE_X, CENTRE_Y), Mouse(SDL_MOUSEMOTION, AWAY_X, AWAY_Y),
                             Finger(SDL_FINGERMOTION, 3, 0.1f, 0.1f), Finger(SDL_FINGERUP, 3, 0.1f, 0.1f)}) {
    EXPECT_TRUE(focus.HandleEvent(e, world)) << e.type;
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(focus.HandleEvent(key, world)) << "keys are the game's";
  EXPECT_FALSE(focus.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MOVED), world));

  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, AWAY_X, AWAY_Y));
  Send(Mouse(SDL_MOUSEBUTTONUP, AWAY_X, AWAY_Y));
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FALSE(world.GetInput().PointerHeld());
    EXPECT_FALSE(world.GetInput().PointerUp());
  }
  EXPECT_EQ(clicks, 0) << "the press from before the pause never completes";
  EXPECT_EQ(game.taps, 0);
}

TEST_F(AppFocusTest, APauseThatIsNotTheAppsIsNotEndedByATap) {
  world.SetPaused(true);  // a platform video, say
  EXPECT_FALSE(focus.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, AWAY_X, AWAY_Y), world));
  EXPECT_TRUE(world.IsPaused());
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(focus.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, AWAY_X, AWAY_Y), world));
  EXPECT_TRUE(world.IsPaused());
}

}  // namespace
}  // namespace platform
