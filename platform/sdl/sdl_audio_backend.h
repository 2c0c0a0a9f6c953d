// The audio backend on SDL2_mixer: the loop on a reserved channel, one-shots on the others.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "platform/sdl/sdl_mixer_library.h"

namespace platform {

struct SdlAudioDesc {
  int frequency = 44100;
  int chunkSamples = 1024;  // mixer buffer: lower is less latency, more wake-ups
  int channels = 16;        // one for the loop, the rest for one-shots laid over each other
};

class SdlAudioBackend final : public engine::AudioBackend {
 public:
  // nullptr and one log line when there is no audio device (CI, a server) or no SDL2_mixer, so that
  // the caller falls back to engine::SilentAudioBackend.
  static std::unique_ptr<SdlAudioBackend> Create(const SdlAudioDesc& desc = {});
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Prepare(const engine::AudioClip& clip) override;
  void PlayLoop(const engine::AudioClip* clip, float volume) override;
  void StopLoop() override;
  void PauseLoop() override;
  void ResumeLoop() override;
  void SetLoopVolume(float volume) override;
  void PlayOneShot(const engine::AudioClip* clip, float volumeScale) override;
  void SetMuted(bool muted) override;

 private:
  // A clip converted to the device's format once, on its first play.
  struct Chunk {
    const int16_t* source = nullptr;  // the clip's samples when converted: a refilled clip is redone
    size_t sourceSize = 0;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  explicit SdlAudioBackend(const SdlMixerLibrary& mix) : mix_(mix) {}
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);

  const SdlMixerLibrary& mix_;
  int deviceFrequency_ = 0;
  Uint16 deviceFormat_ = 0;
  int deviceChannels_ = 0;
  std::unordered_map<const engine::AudioClip*, Chunk> chunks_;
};

}  // namespace platform
