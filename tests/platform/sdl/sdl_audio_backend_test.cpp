// The SDL_mixer backend's factory with and without a device, and the fallback to the silent backend.
#include "platform/sdl/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace platform {
namespace {

engine::AudioClip Beep(const char* name, int sampleRate) {
  engine::SynthBuffer buffer(sampleRate, 0.1f);
  buffer.AddTone({.held = 0.08f, .frequency = 440.0f, .envelope = {}});
  return buffer.ToClip(name);
}

// How the app picks its backend: the device when there is one, else the silent recorder.
std::unique_ptr<engine::AudioBackend> ChooseBackend() {
  std::unique_ptr<engine::AudioBackend> backend = SdlAudioBackend::Create();
  if (backend == nullptr) backend = std::make_unique<engine::SilentAudioBackend>();
  return backend;
}

TEST(SdlAudioBackendTest, NoDeviceGivesNullAndOneLogLineSoTheCallerFallsBack) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  std::unique_ptr<engine::AudioBackend> backend = ChooseBackend();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(backend, nullptr);
  auto* silent = dynamic_cast<engine::SilentAudioBackend*>(backend.get());
  ASSERT_NE(silent, nullptr) << "fell back to the silent backend";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("sound is silent"), std::string::npos) << log.Lines()[0].text;

  const engine::AudioClip tick = Beep("tick", 44100);
  silent->PlayOneShot(&tick, 0.5f);
  ASSERT_EQ(silent->Plays().size(), 1u);
  EXPECT_EQ(silent->Plays()[0].clipName, "tick");
}

// SDL's dummy driver opens like a real device and discards the sound: the whole path runs,
// conversion from the clips' rates to the device's included.
TEST(SdlAudioBackendTest, DummyDriverOpensAndPlaysEveryKindOfCall) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::LogCapture log;
  std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Create({.channels = 3});
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(backend, nullptr);
  const engine::AudioClip loop = Beep("background", 22050);
  const engine::AudioClip shot = Beep("tick", 44100);
  backend->PlayLoop(&loop, 0.6f);
  backend->PauseLoop();
  backend->ResumeLoop();
  // More one-shots than channels: the oldest gives way, nothing fails.
  for (int i = 0; i < 5; ++i) backend->PlayOneShot(&shot, 2.0f);
  backend->SetMuted(true);
  backend->SetMuted(false);
  backend->StopLoop();
  // A clip still to be made is made as the device gets it ready, before its first play.
  const engine::AudioClip later = engine::SynthesisedClip("later", {.sampleRate = 22050, .seconds = 0.1f});
  backend->Prepare(later);
  EXPECT_TRUE(later.Made());
  backend->PlayOneShot(&later, 1.0f);
  EXPECT_EQ(log.ErrorCount(), 0);

  const engine::AudioClip empty{.name = "empty", .samples = {}};
  backend->PlayOneShot(&empty, 1.0f);
  backend->PlayLoop(nullptr, 1.0f);
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_TRUE(log.Contains("audio: clip 'empty' has no samples or no sample rate"));
}

}  // namespace
}  // namespace platform
