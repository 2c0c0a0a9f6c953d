// The SDL2_mixer functions the audio backend calls, loaded when a run first opens sound: a run that
// opens none (headless) loads neither SDL2_mixer nor the dozen decoders it brings.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace platform {

// Each function named as SDL2_mixer names it, less its "Mix_".
// NOLINTBEGIN(readability-identifier-naming)
struct SdlMixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
  int (*AllocateChannels)(int count) = nullptr;
  int (*ReserveChannels)(int count) = nullptr;
  int (*GroupChannels)(int from, int to, int tag) = nullptr;
  int (*GroupAvailable)(int tag) = nullptr;
  int (*GroupOldest)(int tag) = nullptr;
  Mix_Chunk* (*QuickLoad_RAW)(Uint8* bytes, Uint32 length) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  Mix_Chunk* (*GetChunk)(int channel) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  int (*MasterVolume)(int volume) = nullptr;

  // Loaded once and kept; null, with `error` saying why, when it cannot be.
  static const SdlMixerLibrary* Load(std::string& error);
};
// NOLINTEND(readability-identifier-naming)

}  // namespace platform
