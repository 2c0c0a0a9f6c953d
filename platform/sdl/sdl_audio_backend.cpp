// SDL2_mixer backend: device set-up, clip conversion with SDL_AudioCVT, loop and one-shot channels.
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace platform {
namespace {

// Plays engine clips through SDL2_mixer: channel 0 carries the loop and the channels above it form
// the group for one-shots. Both kinds of play go through ChunkFor, which converts a clip to the
// device's format on first use and keeps the result in chunks_ under the clip's address. The mixer
// reads those cached bytes while a sound plays, so a channel is halted before the chunk it uses is
// freed.
constexpr int LOOP_CHANNEL = 0;
constexpr int ONE_SHOT_GROUP = 1;

// Clamps first, then scales to the mixer's 0..128: 0.5 gives 64, and 1.5 gives 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(const SdlAudioDesc& desc) {
  std::string error;
  const SdlMixerLibrary* mixer = SdlMixerLibrary::Load(error);
  if (mixer == nullptr) {
    engine::log::Info("audio: no SDL2_mixer ({}); sound is silent", error);
    return nullptr;
  }
  const SdlMixerLibrary& mix = *mixer;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::log::Info("audio: no SDL audio ({}); sound is silent", SDL_GetError());
    return nullptr;
  }
  if (mix.OpenAudio(desc.frequency, AUDIO_S16SYS, 2, desc.chunkSamples) != 0) {
    engine::log::Info("audio: no audio device ({}); sound is silent", Mix_GetError());
    // Left initialised: quitting it waits up to 100 ms for SDL's device-watching thread to wake,
    // at start-up, for nothing; the idle thread ends with the process.
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mix));
  mix.QuerySpec(&backend->deviceFrequency_, &backend->deviceFormat_, &backend->deviceChannels_);
  const int channels = std::max(desc.channels, 2);
  mix.AllocateChannels(channels);
  // Reserved: a play on channel -1 never takes the loop's channel.
  mix.ReserveChannels(1);
  mix.GroupChannels(LOOP_CHANNEL + 1, channels - 1, ONE_SHOT_GROUP);
  engine::log::Info("audio: {} on {} Hz, {} channels", SDL_GetCurrentAudioDriver(), backend->deviceFrequency_,
                    backend->deviceChannels_);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  mix_.HaltChannel(-1);
  for (auto& [clip, entry] : chunks_) mix_.FreeChunk(entry.chunk);
  mix_.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const engine::AudioClip& clip) {
  Chunk& entry = chunks_[&clip];
  const std::vector<int16_t>& samples = clip.Samples();
  if (entry.chunk != nullptr && entry.source == samples.data() && entry.sourceSize == samples.size()) {
    return entry.chunk;
  }
  if (entry.chunk != nullptr) {
    // A chunk that is still sounding must not lose its bytes under the mixer.
    for (int channel = 0; channel < mix_.AllocateChannels(-1); ++channel) {
      if (mix_.GetChunk(channel) == entry.chunk) mix_.HaltChannel(channel);
    }
    mix_.FreeChunk(entry.chunk);
    entry.chunk = nullptr;
  }
  if (samples.empty() || clip.sampleRate <= 0) {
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
  const size_t sourceBytes = samples.size() * sizeof(int16_t);
  convert.len = static_cast<int>(sourceBytes);
  entry.bytes.assign(sourceBytes * static_cast<size_t>(std::max(convert.len_mult, 1)), 0);
  std::memcpy(entry.bytes.data(), samples.data(), sourceBytes);
  convert.buf = entry.bytes.data();
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    engine::log::Error("audio: clip '{}' conversion failed: {}", clip.name, SDL_GetError());
    chunks_.erase(&clip);
    return nullptr;
  }
  entry.bytes.resize(static_cast<size_t>(convert.needed ? convert.len_cvt : convert.len));
  // The conversion's room is several times what it gives (a mono clip at half the device's rate
  // asks for eight times): kept, the music alone would hold megabytes for nothing.
  entry.bytes.shrink_to_fit();
  entry.chunk = mix_.QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
  entry.source = samples.data();
  entry.sourceSize = samples.size();
  return entry.chunk;
}

void SdlAudioBackend::Prepare(const engine::AudioClip& clip) { ChunkFor(clip); }

void SdlAudioBackend::PlayLoop(const engine::AudioClip* clip, float volume) {
  if (clip == nullptr) {
    engine::log::Error("audio: PlayLoop with no clip, ignored");
    return;
  }
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (chunk == nullptr) return;
  mix_.Volume(LOOP_CHANNEL, MixerVolume(volume));
  if (mix_.PlayChannelTimed(LOOP_CHANNEL, chunk, -1, -1) < 0) {
    engine::log::Error("audio: loop '{}' did not start: {}", clip->name, Mix_GetError());
  }
}

void SdlAudioBackend::StopLoop() { mix_.HaltChannel(LOOP_CHANNEL); }

void SdlAudioBackend::PauseLoop() { mix_.Pause(LOOP_CHANNEL); }

void SdlAudioBackend::ResumeLoop() { mix_.Resume(LOOP_CHANNEL); }

void SdlAudioBackend::SetLoopVolume(float volume) { mix_.Volume(LOOP_CHANNEL, MixerVolume(volume)); }

void SdlAudioBackend::PlayOneShot(const engine::AudioClip* clip, float volumeScale) {
  if (clip == nullptr) {
    engine::log::Error("audio: PlayOneShot with no clip, ignored");
    return;
  }
  Mix_Chunk* chunk = ChunkFor(*clip);
  if (chunk == nullptr) return;
  // Every one-shot channel busy: the oldest sound gives way to the newest.
  int channel = mix_.GroupAvailable(ONE_SHOT_GROUP);
  if (channel < 0) channel = mix_.GroupOldest(ONE_SHOT_GROUP);
  if (channel < 0) return;
  mix_.Volume(channel, MixerVolume(volumeScale));
  if (mix_.PlayChannelTimed(channel, chunk, 0, -1) < 0) {
    engine::log::Error("audio: one-shot '{}' did not start: {}", clip->name, Mix_GetError());
  }
}

void SdlAudioBackend::SetMuted(bool muted) { mix_.MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

}  // namespace platform
