// Audio source playback on the backend, and which source holds the backend's loop.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/world_audio.h"
#include "engine/core/check.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      loopVolume(other.loopVolume),
      mute(other.mute) {}

AudioBackend& AudioSource::Backend() const { return Audio(GetWorld()); }

// The flag alone is not enough: another source's Play can take the loop without telling this one,
// so the world's record of the owner decides.
bool AudioSource::OwnsLoop() const {
  return playingLoop_ && GetWorld().Extension<AudioState>().LoopOwner(Backend()) == this;
}

void AudioSource::SyncMute() {
  // Only changes are sent, so a source whose `mute` was never set leaves a mute made by another
  // source in place.
  if (mute == sentMute_) return;
  Backend().SetMuted(mute);
  sentMute_ = mute;
}

bool AudioSource::CanPlay(const AudioClip* what, const char* call) const {
  ENGINE_CHECK_OR_RETURN(what != nullptr, false, "audio: {} on \"{}\" with no clip, ignored", call, Object().Name());
  ENGINE_CHECK_OR_RETURN(IsActiveAndEnabled(), false, "audio: {} on \"{}\", which is inactive or disabled, ignored",
                         call, Object().Name());
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip, "Play")) return;
  SyncMute();
  // Needed when `loop` was switched off since the last Play: the one-shot branch replaces no loop,
  // so the old one would play on under it.
  if (OwnsLoop()) Backend().StopLoop();
  if (loop) {
    sentLoopVolume_ = volume * loopVolume;
    Backend().PlayLoop(clip, sentLoopVolume_);
    GetWorld().Extension<AudioState>().SetLoopOwner(Backend(), *this);
  } else {
    Backend().PlayOneShot(clip, volume);
    // The end is fixed here and a pause does not move it: a 2 s clip paused for 3 s no longer
    // counts as playing after UnPause.
    oneShotEnd_ = GetWorld().GetTime().unscaledTime + clip->Length();
  }
  playingLoop_ = loop;
  state_ = PlayState::Playing;
}

void AudioSource::Pause() {
  if (state_ != PlayState::Playing) return;
  if (OwnsLoop()) Backend().PauseLoop();
  state_ = PlayState::Paused;
}

void AudioSource::UnPause() {
  if (state_ != PlayState::Paused) return;
  SyncMute();
  if (OwnsLoop()) Backend().ResumeLoop();
  state_ = PlayState::Playing;
}

void AudioSource::Stop() {
  if (state_ == PlayState::Stopped) return;
  // OwnsLoop reads `playingLoop_`, so the flag is cleared only afterwards. A loop since taken by
  // another source is left alone.
  if (OwnsLoop()) {
    Backend().StopLoop();
    GetWorld().Extension<AudioState>().ForgetLoopOwner(*this);
  }
  state_ = PlayState::Stopped;
  playingLoop_ = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!CanPlay(oneShot, "PlayOneShot")) return;
  SyncMute();
  Backend().PlayOneShot(oneShot, volume * volumeScale);
}

void AudioSource::Prepare(const AudioClip* what) {
  if (what != nullptr) Backend().Prepare(*what);
}

bool AudioSource::IsPlaying() const {
  if (state_ != PlayState::Playing) return false;
  return playingLoop_ ? OwnsLoop() : GetWorld().GetTime().unscaledTime < oneShotEnd_;
}

void AudioSource::Update() {
  SyncMute();
  if (OwnsLoop() && volume * loopVolume != sentLoopVolume_) {
    sentLoopVolume_ = volume * loopVolume;
    Backend().SetLoopVolume(sentLoopVolume_);
  }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnAppPause(bool paused) {
  // Only a loop that is playing: one the game paused stays paused when the app comes back.
  if (state_ != PlayState::Playing || !OwnsLoop()) return;
  // `state_` stays Playing while the app is away, which is what lets the later resume call past
  // the check above.
  if (paused) {
    Backend().PauseLoop();
  } else {
    Backend().ResumeLoop();
  }
}

}  // namespace engine
