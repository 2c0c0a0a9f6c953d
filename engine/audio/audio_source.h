// A component that plays clips on the world's audio backend: a looped clip (the music) or single
// plays, with one-shots laid over them.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace engine {

class AudioBackend;

// The backend has one loop and fire-and-forget one-shots, which shapes what a source can do:
// - A looped Play takes the backend's loop from any other source; that source stops playing.
// - A clip that does not loop plays as a one-shot: Pause and Stop cannot cut it short (they only
//   change what IsPlaying reports); IsPlaying follows its length in real time.
// - The backend has one mute for all sound, so a source passes its `mute` on when it changes
//   (at its next play or update): muting any source silences everything.
// The loop pauses while the app is in the background and carries on after. Disabling or
// destroying the source stops its loop.
class AudioSource final : public ComponentOf<AudioSource> {
 public:
  const AudioClip* clip = nullptr;  // borrowed: kept alive by whoever made it
  bool loop = false;
  float volume = 1.0f;      // 0..1
  float loopVolume = 1.0f;  // 0..1, the loop's own share on top of `volume`; followed while it plays
  bool mute = false;

  AudioSource() = default;
  // A copy takes the settings, not the playback.
  AudioSource(const AudioSource& other);

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Plays `oneShot` over whatever this source plays, at volume times volumeScale.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  // Has the backend get a clip ready ahead of its first play (a backend that makes no sound does
  // nothing, and the clip stays unmade).
  void Prepare(const AudioClip* what);
  bool IsPlaying() const;

  void Update() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;

 private:
  enum class PlayState : uint8_t { Stopped, Playing, Paused };

  AudioBackend& Backend() const;
  bool CanPlay(const AudioClip* what, const char* call) const;  // logs why not
  bool OwnsLoop() const;
  void SyncMute();

  PlayState state_ = PlayState::Stopped;
  bool playingLoop_ = false;     // the current play is the backend's loop (else a one-shot)
  double oneShotEnd_ = 0.0;      // real time the current single play ends
  bool sentMute_ = false;        // the mute last passed to the backend
  float sentLoopVolume_ = 1.0f;  // the loop's volume last passed to the backend
};

}  // namespace engine
