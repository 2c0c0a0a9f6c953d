// The game's one sound component: effects with a cap on overlapping plays of each, the background
// music with a play/pause/stop state, and the stored mute and music switches. Everything plays on
// the audio source of its own object (music as the source's clip, effects as one-shots over it),
// so mute silences both while the music switch touches the music alone. One instance survives
// scene loads.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "game/foundation/keeper.h"

namespace quintara {

enum class PlayingState : int32_t { Playing = 0, Paused = 1, Stopped = 2 };

// One sound slot, filled by the scene.
struct Sound {
  const engine::AudioClip* clip = nullptr;  // borrowed: the scene keeps it alive
  // Plays started less than 70 % of the clip's length ago; only playback routines change it.
  int32_t simultaneousPlayCount = 0;
};

class SoundManager final : public Keeper<SoundManager> {
 public:
  static constexpr const char* MUTE_PREF_KEY = "MutePreference";
  static constexpr int MUTED = 1;
  static constexpr int UN_MUTED = 0;
  static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
  static constexpr int MUSIC_OFF = 0;
  static constexpr int MUSIC_ON = 1;

  // Raised by ToggleMute with the new switch (true: muted).
  static inline engine::WorldEvent<bool> MuteStatusChanged{"MuteStatusChanged handler"};
  // Raised by ToggleMusic with the new switch (true: music on).
  static inline engine::WorldEvent<bool> MusicStatusChanged{"MusicStatusChanged handler"};

  int32_t maxSimultaneousSounds = 7;  // overlapping plays per slot
  Sound background;                   // looping music of a run
  Sound buttonClick;
  Sound rotateBridge;
  Sound earnCoin;
  Sound gameOver;
  Sound tick;  // a step of the reward count-up, a carousel snap
  Sound giftCollected;
  engine::Ref<engine::AudioSource> audioSource;  // the one on this object, looked up by Start
  PlayingState musicState = PlayingState::Stopped;

  // Starts CRPlaySound on this manager, so the play is counted out even if the caller goes.
  void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
  // Plays `sound` once over whatever plays, unless it already has maxSimultaneousSounds plays
  // counted; the n-th overlapping play gets maxVolumeScale / n when autoScaleVolume. The play is
  // counted for 70 % of the clip's length in game time. `sound` is one of this manager's slots.
  engine::Routine CRPlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);

  // Plays `music` from its start, unless the music switch is off.
  void PlayMusic(Sound& music, bool loop = true);
  void PauseMusic();   // only from Playing
  void ResumeMusic();  // only from Paused, where it was paused
  void StopMusic();

  // Both read the store every time: muted only when it holds exactly MUTED, music off only when
  // it holds exactly MUSIC_OFF.
  bool IsMuted() const;
  bool IsMusicOff() const;
  // Both write the store to disk at once, as every setting does.
  void ToggleMute();
  // Off pauses playing music and on resumes paused music; stopped music waits for PlayMusic.
  void ToggleMusic();
  // The audio source's mute flag alone; the stored switch is ToggleMute's.
  void SetMute(bool isMuted);

  void Start() override;
  // The player's music and effects volumes are followed while enabled.
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::AudioSource* Source(const char* call);  // logs when there is none
  void ApplyMusicVolume();

  engine::Connection settingsChanged_;
};

}  // namespace quintara
