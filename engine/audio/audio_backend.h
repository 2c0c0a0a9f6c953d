// What the engine's audio sources play through: one music loop and one-shots laid over it.
#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

// Clips are borrowed: the caller keeps each clip alive while the backend may still play it.
// Volumes are 0..1 (clamped). A null clip is reported in the log and ignored.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Gets a clip ready to play (made and converted), so its first play waits for nothing. A backend
  // that makes no sound leaves it as it is, unmade.
  virtual void Prepare(const AudioClip& /*clip*/) {}

  // Replaces any loop that is playing; the loop starts unpaused.
  virtual void PlayLoop(const AudioClip* clip, float volume) = 0;
  virtual void StopLoop() = 0;
  // Keeps the loop's position so that ResumeLoop carries on where it was.
  virtual void PauseLoop() = 0;
  virtual void ResumeLoop() = 0;
  // The loop's volume from now on, playing or paused.
  virtual void SetLoopVolume(float volume) = 0;
  virtual void PlayOneShot(const AudioClip* clip, float volumeScale) = 0;
  // Silences everything, loop and one-shots, without stopping them.
  virtual void SetMuted(bool muted) = 0;
};

}  // namespace engine
