// Sound effects and background music of the game. Until the full sound manager lands this keeps
// its interface and plays clips straight through the world's audio back-end.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "game/foundation/keeper.h"

namespace quintara {

// One sound slot: its clip (set by the scene).
struct Sound {
  const engine::AudioClip* clip = nullptr;
};

class SoundManager final : public Keeper<SoundManager> {
 public:
  Sound background, buttonClick, rotateBridge, earnCoin, gameOver, tick, giftCollected;

  void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
  void PlayMusic(Sound& music, bool loop = true);
  void StopMusic();
};

}  // namespace quintara
