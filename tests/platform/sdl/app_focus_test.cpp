// The window leaving the screen pauses the game: no game time passes, the loop is paused, and
// both carry on when the window is back.
#include "platform/sdl/app_focus.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/world_audio.h"

namespace platform {
namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

TEST(AppFocusTest, LeavingTheScreenStopsGameTimeAndTheMusicUntilTheWindowIsBack) {
  engine::World world({.seed = 1, .fixedStep = 1.0f / 60.0f});
  engine::SilentAudioBackend audio;
  engine::SetAudioBackend(world, &audio);
  const engine::AudioClip music{"music", 44100, std::vector<int16_t>(44100)};
  auto& source = world.CreateObject("Music").AddComponent<engine::AudioSource>();
  source.clip = &music;
  source.loop = true;
  source.Play();

  const struct {
    SDL_WindowEventID away;
    SDL_WindowEventID back;
  } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
               {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
  for (const auto& c : cases) {
    world.Step();
    const double before = world.GetTime().time;
    EXPECT_TRUE(HandleAppFocus(WindowEvent(c.away), world));
    EXPECT_TRUE(world.IsPaused());
    EXPECT_TRUE(audio.LoopPaused());
    world.Step();
    EXPECT_EQ(world.GetTime().time, before);

    EXPECT_TRUE(HandleAppFocus(WindowEvent(c.back), world));
    EXPECT_FALSE(world.IsPaused());
    EXPECT_FALSE(audio.LoopPaused());
    world.Step();
    EXPECT_GT(world.GetTime().time, before);
  }

  EXPECT_FALSE(HandleAppFocus(WindowEvent(SDL_WINDOWEVENT_MOVED), world));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(HandleAppFocus(key, world));
  EXPECT_FALSE(world.IsPaused());
  engine::SetAudioBackend(world, nullptr);
}

}  // namespace
}  // namespace platform
