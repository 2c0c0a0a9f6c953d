// Looks for a playback device or a sound server before SDL's audio starts.
#include "app/audio_driver.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace quintara::app {
namespace {

// ALSA names playback devices /dev/snd/pcmC<card>D<device>p.
bool PlaybackDevicePresent() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("pcmC") && name.ends_with('p')) return true;
  }
  return false;
}

// PulseAudio or PipeWire can play with no device of this machine's own (a forwarded socket).
bool SoundServerPresent() {
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return false;
  std::error_code error;
  const std::filesystem::path folder(runtime);
  return std::filesystem::exists(folder / "pulse/native", error) ||
         std::filesystem::exists(folder / "pipewire-0", error);
}

}  // namespace

bool ChooseAudioDriver(bool offscreen) {
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) return true;
  if (!offscreen && (PlaybackDevicePresent() || SoundServerPresent())) return true;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return false;
}

}  // namespace quintara::app
