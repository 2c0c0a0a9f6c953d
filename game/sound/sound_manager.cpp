// Effects with an overlap cap, the music state machine and the two stored switches.
#include "game/sound/sound_manager.h"

#include "engine/core/check.h"
#include "engine/store/key_value_store.h"
#include "engine/store/world_store.h"
#include "game/settings/player_settings.h"

namespace quintara {
namespace {

// A play stays counted for this share of its clip's length.
constexpr float COUNTED_SHARE_OF_CLIP = 0.7f;

// Holds one counted play of a slot and gives it back when the routine ends or is stopped, so a
// stopped routine never leaves a slot short of a play. A manager that has gone takes nothing back.
class CountedPlay {
 public:
  CountedPlay(const engine::Ref<SoundManager>& manager, Sound& sound) : manager_(manager), sound_(sound) {
    ++sound_.simultaneousPlayCount;
  }
  ~CountedPlay() {
    if (manager_) --sound_.simultaneousPlayCount;
  }
  CountedPlay(const CountedPlay&) = delete;
  CountedPlay& operator=(const CountedPlay&) = delete;

 private:
  engine::Ref<SoundManager> manager_;
  Sound& sound_;
};

bool HasClip(const Sound& sound, const char* call) {
  ENGINE_CHECK_OR_RETURN(sound.clip != nullptr, false, "sound: {} of a slot with no clip, ignored", call);
  return true;
}

}  // namespace

// The clips are made as the scene starts, where a frame may take long, rather than at their first
// play; a backend that makes no sound (headless) makes none of them.
void SoundManager::Start() {
  SetMute(IsMuted());
  ApplyMusicVolume();
  engine::AudioSource* source = audioSource.Get();
  if (source == nullptr) return;
  for (const Sound* slot : {&background, &buttonClick, &rotateBridge, &earnCoin, &gameOver, &tick, &giftCollected}) {
    source->Prepare(slot->clip);
  }
}

void SoundManager::OnEnable() {
  settingsChanged_ = PlayerSettings::Of(GetWorld()).Changed.Add([this] { ApplyMusicVolume(); });
}

void SoundManager::OnDisable() { settingsChanged_.Reset(); }

void SoundManager::ApplyMusicVolume() {
  if (engine::AudioSource* source = audioSource.Get())
    source->loopVolume = static_cast<float>(PlayerSettings::Of(GetWorld()).MusicVolume()) / 100.0f;
}

// Looked up at Start, or at the first call before it (a run can start in the scene's first frame,
// ahead of the starts), with the stored mute applied as it is found.
engine::AudioSource* SoundManager::Source(const char* call) {
  if (!audioSource) {
    audioSource = Object().GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->mute = IsMuted();
    ApplyMusicVolume();
  }
  engine::AudioSource* source = audioSource.Get();
  ENGINE_CHECK_OR_RETURN(source != nullptr, nullptr, "sound: {} on \"{}\", which has no audio source, ignored", call,
                         Object().Name());
  return source;
}

// ---------------------------------------------------------------------------------------------
// Effects

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
  StartRoutine(CRPlaySound(sound, autoScaleVolume, maxVolumeScale));
}

engine::Routine SoundManager::CRPlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
  // Over the cap a request is dropped before any audio work: it is never queued.
  if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
  engine::AudioSource* source = Source("PlaySound");
  if (source == nullptr || !HasClip(sound, "PlaySound")) co_return;
  const CountedPlay counted(engine::Ref<SoundManager>(this), sound);
  const int32_t count = sound.simultaneousPlayCount;
  const float effects = static_cast<float>(PlayerSettings::Of(GetWorld()).EffectsVolume()) / 100.0f;
  const float volume =
      effects * (autoScaleVolume && count >= 1 ? maxVolumeScale / static_cast<float>(count) : maxVolumeScale);
  // Counted even while muted: the source is silent, the cap still holds.
  source->PlayOneShot(sound.clip, volume);
  co_await engine::WaitSeconds{sound.clip->Length() * COUNTED_SHARE_OF_CLIP};
}

// ---------------------------------------------------------------------------------------------
// Music

void SoundManager::PlayMusic(Sound& music, bool loop) {
  if (IsMusicOff()) return;
  engine::AudioSource* source = Source("PlayMusic");
  if (source == nullptr || !HasClip(music, "PlayMusic")) return;
  source->clip = music.clip;
  source->loop = loop;
  source->Play();
  musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
  if (musicState != PlayingState::Playing) return;
  if (engine::AudioSource* source = Source("PauseMusic")) source->Pause();
  musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
  if (musicState != PlayingState::Paused) return;
  if (engine::AudioSource* source = Source("ResumeMusic")) source->UnPause();
  musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
  if (engine::AudioSource* source = Source("StopMusic")) source->Stop();
  musicState = PlayingState::Stopped;
}

// ---------------------------------------------------------------------------------------------
// Switches

bool SoundManager::IsMuted() const { return engine::Store(GetWorld()).GetInt(MUTE_PREF_KEY, UN_MUTED) == MUTED; }

bool SoundManager::IsMusicOff() const {
  return engine::Store(GetWorld()).GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

void SoundManager::ToggleMute() {
  const bool muted = IsMuted();
  engine::KeyValueStore& store = engine::Store(GetWorld());
  store.SetInt(MUTE_PREF_KEY, muted ? UN_MUTED : MUTED);
  store.Flush();
  MuteStatusChanged(GetWorld()).Raise(!muted);
  SetMute(!muted);
}

void SoundManager::ToggleMusic() {
  engine::KeyValueStore& store = engine::Store(GetWorld());
  if (IsMusicOff()) {
    store.SetInt(MUSIC_PREF_KEY, MUSIC_ON);
    store.Flush();
    if (musicState == PlayingState::Paused) ResumeMusic();
    MusicStatusChanged(GetWorld()).Raise(true);
  } else {
    store.SetInt(MUSIC_PREF_KEY, MUSIC_OFF);
    store.Flush();
    if (musicState == PlayingState::Playing) PauseMusic();
    MusicStatusChanged(GetWorld()).Raise(false);
  }
}

void SoundManager::SetMute(bool isMuted) {
  if (engine::AudioSource* source = Source("SetMute")) source->mute = isMuted;
}

}  // namespace quintara
