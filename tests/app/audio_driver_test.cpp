// Which runs open audio: one that nothing can be heard from opens none, since every clip would be
// synthesised and converted for a driver that discards it; a driver the user names is theirs.
#include "app/audio_driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/support/scoped_env.h"

namespace quintara::app {
namespace {

using testing_support::ScopedEnv;

TEST(AudioDriver, AnOffscreenRunOpensNoAudioUnlessTheUserNamedADriver) {
  struct Case {
    const char* what;
    bool offscreen;
    std::optional<std::string> named;        // SDL_AUDIODRIVER before
    std::optional<std::string> soundServer;  // PULSE_SERVER
    bool audible;
    std::optional<std::string> driver;  // SDL_AUDIODRIVER after
  };
  const Case cases[] = {
      {"offscreen", true, std::nullopt, std::nullopt, false, "dummy"},
      {"offscreen beside a sound server", true, std::nullopt, "unix:/run/pulse", false, "dummy"},
      {"offscreen, a driver named", true, "alsa", std::nullopt, true, "alsa"},
      {"a window with a sound server", false, std::nullopt, "unix:/run/pulse", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv driver("SDL_AUDIODRIVER", c.named);
    ScopedEnv server("PULSE_SERVER", c.soundServer);
    EXPECT_EQ(ChooseAudioDriver(c.offscreen), c.audible);
    const char* chosen = getenv("SDL_AUDIODRIVER");
    EXPECT_EQ(chosen != nullptr ? std::optional<std::string>(chosen) : std::nullopt, c.driver);
  }
}

}  // namespace
}  // namespace quintara::app
