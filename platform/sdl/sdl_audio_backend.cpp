// SDL2_mixer backend: device set-up, clip conversion with SDL_AudioCVT, loop and one-shot channels.
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace platform {
namespace {

constexpr int LOOP_CHANNEL = 0;
constexpr int ONE_SHOT_GROUP = 1;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(const SdlAudioDesc& desc) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log::Info("audio: no SDL audio ({}); sound is silent", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(desc.frequency, AUDIO_S16SYS, 2, desc.chunkSamples) != 0) {
    engine::log::Info("audio: no audio device ({}); sound is silent", Mix_GetError());
    // Left initialised: quitting it waits up to 100 ms for SDL's device-watching thread to wake,
    // at start-up, for nothing; the idle thread ends with the process.
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  Mix_QuerySpec(&backend->deviceFrequency_, &backend->deviceFormat_, &backend->deviceChannels_);
  const int channels = std::max(desc.channels, 2);
  Mix_AllocateChannels(channels);
  // Reserved: Mix_PlayChannel(-1, ...) never takes the loop's channel.
  Mix_ReserveChannels(1);
  Mix_GroupChannels(LOOP_CHANNEL + 1, channels - 1, ONE_SHOT_GROUP);
  engine::log::Info("audio: {} on {} Hz, {} channels", SDL_GetCurrentAudioDriver(), backend->deviceFrequency_,
                    backend->deviceChannels_);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const engine::AudioClip& clip) {
  Chunk& entry = chunks_[&clip];
  if (entry.chunk != nullptr && entry.source == clip.samples.data() && entry.sourceSize == clip.samples.size()) {
    return entry.chunk;
  }
  if (entry.chunk != nullptr) {
    // A chunk that is still sounding must not lose its bytes under the mixer.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
      if (Mix_GetChunk(channel) == entry.chunk) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(entry.chunk);
    entry.chunk = nullptr;
  }
  if (clip.samples.empty() || clip.sampleRate <= 0) {
    engine::log::Error("audio: clip '{}' has no samples or no sample rate", clip.name);
    chunks_.erase(&clip);
    return nullptr;
  }
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, clip.sampleRate, deviceFormat_, static_cast<Uint8>(deviceChannels_),
                        deviceFrequency_) < 0) {
    engine::log::Error("audio: clip '{}' cannot be converted: {}", clip.name, SDL_GetError());
    chunks_.erase(&clip);
    return nullptr;
  }
  const size_t sourceBytes = clip.samples.size() * sizeof(int16_t);
  convert.len = static_cast<int>(sourceBytes);
  entry.bytes.assign(sourceBytes * static_cast<size_t>(std::max(convert.len_mult, 1)), 0);
  std::memcpy(entry.bytes.data(), clip.samples.data(), sourceBytes);
  convert.buf = entry.bytes.data();
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    engine::log::Error("audio: clip '{}' conversion failed: {}", clip.name, SDL_GetError());
    chunks_.erase(&clip);
    return nullptr;
  }
  entry.bytes.resize(static_cast<size_t>(convert.needed ? convert.len_cvt : convert.len));
  entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
  entry.source = clip.samples.data();
  entry.sourceSize = clip.samples.size();
  return entry.chunk;
}

void SdlAudioBackend::PlayLoop(const engine::AudioClip* clip, float volume) {
  if (clip == nullptr) {
    engine::log::Error("audio: PlayLoop with no clip, ignored");
    return;
  }
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (chunk == nullptr) return;
  Mix_Volume(LOOP_CHANNEL, MixerVolume(volume));
  if (Mix_PlayChannel(LOOP_CHANNEL, chunk, -1) < 0) {
    engine::log::Error("audio: loop '{}' did not start: {}", clip->name, Mix_GetError());
  }
}

void SdlAudioBackend::StopLoop() { Mix_HaltChannel(LOOP_CHANNEL); }

void SdlAudioBackend::PauseLoop() { Mix_Pause(LOOP_CHANNEL); }

void SdlAudioBackend::ResumeLoop() { Mix_Resume(LOOP_CHANNEL); }

void SdlAudioBackend::SetLoopVolume(float volume) { Mix_Volume(LOOP_CHANNEL, MixerVolume(volume)); }

void SdlAudioBackend::PlayOneShot(const engine::AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    engine::log::Error("audio: PlayOneShot with no clip, ignored");
    return;
  }
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (chunk == nullptr) return;
  // Every one-shot channel busy: the oldest sound gives way to the newest.
  int channel = Mix_GroupAvailable(ONE_SHOT_GROUP);
  if (channel < 0) channel = Mix_GroupOldest(ONE_SHOT_GROUP);
  if (channel < 0) return;
  Mix_Volume(channel, MixerVolume(volumeScale));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    engine::log::Error("audio: one-shot '{}' did not start: {}", clip->name, Mix_GetError());
  }
}

void SdlAudioBackend::SetMuted(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

}  // namespace platform
