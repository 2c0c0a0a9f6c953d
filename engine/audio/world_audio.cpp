// The audio backend and loop owners as a world extension.
#include "engine/audio/world_audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {

// Keeps, for each world, the backend its sounds go to and a list pairing backends with the source
// that plays their loop; the free functions at the end reach it through the world's extension. The
// silent backend is created first and lives as long as the state, so backend_ has a valid default
// from the start.
AudioState::AudioState(World& /*world*/) : silent_(std::make_unique<SilentAudioBackend>()), backend_(silent_.get()) {}

AudioState::~AudioState() = default;

void AudioState::SetBackend(AudioBackend* backend) { backend_ = backend != nullptr ? backend : silent_.get(); }

const AudioSource* AudioState::LoopOwner(const AudioBackend& backend) const {
  for (const auto& [b, source] : loopOwners_) {
    if (b == &backend) return source.Get();
  }
  return nullptr;
}

void AudioState::SetLoopOwner(const AudioBackend& backend, AudioSource& source) {
  // Clears the backend's old owner and the source's old backend alike, so each appears at most
  // once: with (A, s1) and (B, s2) stored, giving A to s2 leaves just (A, s2).
  std::erase_if(loopOwners_,
                [&](const auto& entry) { return entry.first == &backend || entry.second.Get() == &source; });
  loopOwners_.emplace_back(&backend, &source);
}

void AudioState::ForgetLoopOwner(const AudioSource& source) {
  std::erase_if(loopOwners_, [&](const auto& entry) { return entry.second.Get() == &source; });
}

AudioBackend& Audio(World& world) { return world.Extension<AudioState>().Backend(); }

void SetAudioBackend(World& world, AudioBackend* backend) { world.Extension<AudioState>().SetBackend(backend); }

}  // namespace engine
