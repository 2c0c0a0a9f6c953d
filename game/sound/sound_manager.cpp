// Sound playback through the world's audio back-end.
#include "game/sound/sound_manager.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/world_audio.h"

namespace quintara {

void SoundManager::PlaySound(Sound& sound, bool /*autoScaleVolume*/, float maxVolumeScale) {
  if (sound.clip != nullptr) engine::Audio(GetWorld()).PlayOneShot(sound.clip, maxVolumeScale);
}

void SoundManager::PlayMusic(Sound& music, bool /*loop*/) {
  if (music.clip != nullptr) engine::Audio(GetWorld()).PlayLoop(music.clip, 0.6f);
}

void SoundManager::StopMusic() { engine::Audio(GetWorld()).StopLoop(); }

}  // namespace quintara
