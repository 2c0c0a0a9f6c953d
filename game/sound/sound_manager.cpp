// Sound playback through the world's audio back-end.
#include "game/sound/sound_manager.h"

#include "engine/audio/audio_backend.h"

namespace quintara {

void SoundManager::PlaySound(Sound& sound, bool /*autoScaleVolume*/, float maxVolumeScale) {
  if (sound.clip != nullptr) GetWorld().Audio().PlayOneShot(sound.clip, maxVolumeScale);
}

void SoundManager::PlayMusic(Sound& music, bool /*loop*/) {
  if (music.clip != nullptr) GetWorld().Audio().PlayLoop(music.clip, 0.6f);
}

void SoundManager::StopMusic() { GetWorld().Audio().StopLoop(); }

}  // namespace quintara
