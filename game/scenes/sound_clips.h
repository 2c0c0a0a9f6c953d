// The game's sound clips, synthesised in code when first needed (no audio assets ship with the game).
#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace quintara {

struct SoundClips {
  engine::AudioClip tick;           // a step of the reward count-up, a carousel snap
  engine::AudioClip earnCoin;       // a gem is collected
  engine::AudioClip rotateBridge;   // the bridges swing
  engine::AudioClip gameOver;       // the ball falls
  engine::AudioClip giftCollected;  // the end of the reward count-up
  engine::AudioClip buttonClick;
  engine::AudioClip background;  // seamless loop

  // Clip of that name, or nullptr (logged) when the game asks for one that does not exist.
  const engine::AudioClip* Find(std::string_view name) const;
};

SoundClips MakeSoundClips();

}  // namespace quintara
