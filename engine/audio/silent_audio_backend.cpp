// Silent backend: keeps the loop state and a list of plays for tests and headless runs.
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void SilentAudioBackend::PlayLoop(const AudioClip* clip, float volume) {
  if (clip == nullptr) {
    log::Error("audio: PlayLoop with no clip, ignored");
    return;
  }
  loopName_ = clip->name;
  loopPaused_ = false;
  plays_.push_back({clip->name, AudioPlayKind::Loop, std::clamp(volume, 0.0f, 1.0f), muted_});
}

void SilentAudioBackend::StopLoop() {
  loopName_.clear();
  loopPaused_ = false;
}

void SilentAudioBackend::PauseLoop() { loopPaused_ = !loopName_.empty(); }

void SilentAudioBackend::ResumeLoop() { loopPaused_ = false; }

void SilentAudioBackend::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    log::Error("audio: PlayOneShot with no clip, ignored");
    return;
  }
  plays_.push_back({clip->name, AudioPlayKind::OneShot, std::clamp(volumeScale, 0.0f, 1.0f), muted_});
}

void SilentAudioBackend::SetMuted(bool muted) { muted_ = muted; }

}  // namespace engine
