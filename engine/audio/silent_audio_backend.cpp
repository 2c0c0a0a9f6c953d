// Silent backend: keeps the loop state and a list of plays for tests and headless runs.
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend() { plays_.reserve(MAX_RECORDS); }

// Dropping the older half at once keeps the vector's room, so steady play allocates nothing.
void SilentAudioBackend::Record(const AudioClip& clip, AudioPlayKind kind, float volume) {
  if (plays_.size() == MAX_RECORDS) {
    plays_.erase(plays_.begin(), plays_.begin() + MAX_RECORDS / 2);
  }
  plays_.push_back({clip.name, kind, std::clamp(volume, 0.0f, 1.0f), muted_});
}

void SilentAudioBackend::PlayLoop(const AudioClip* clip, float volume) {
  ENGINE_CHECK_OR_RETURN(clip != nullptr, , "audio: PlayLoop with no clip, ignored");
  loopName_ = clip->name;
  loopPaused_ = false;
  loopVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Record(*clip, AudioPlayKind::Loop, volume);
}

void SilentAudioBackend::StopLoop() {
  loopName_.clear();
  loopPaused_ = false;
}

void SilentAudioBackend::PauseLoop() { loopPaused_ = !loopName_.empty(); }

void SilentAudioBackend::ResumeLoop() { loopPaused_ = false; }

void SilentAudioBackend::SetLoopVolume(float volume) { loopVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void SilentAudioBackend::PlayOneShot(const AudioClip* clip, float volumeScale) {
  ENGINE_CHECK_OR_RETURN(clip != nullptr, , "audio: PlayOneShot with no clip, ignored");
  Record(*clip, AudioPlayKind::OneShot, volumeScale);
}

void SilentAudioBackend::SetMuted(bool muted) { muted_ = muted; }

}  // namespace engine
