// Loading SDL2_mixer and taking the functions the audio backend calls.
#include "platform/sdl/sdl_mixer_library.h"

#include "engine/platform/shared_library.h"

namespace platform {

// Opens the SDL2_mixer shared library on the first call and fills one static table of function
// pointers, which later calls return without loading again. The outcome is kept either way: after
// a failure, each later call returns null with the same reason. The table belongs to this
// function, so callers must not delete it.
const SdlMixerLibrary* SdlMixerLibrary::Load(std::string& error) {
  static std::string failure;
  static const SdlMixerLibrary* const loaded = []() -> const SdlMixerLibrary* {
    static SdlMixerLibrary mix;
    const engine::LibraryFunctions take(engine::LoadSharedLibrary("libSDL2_mixer-2.0.so.0", failure), failure);
    // The chain stops at the first name that fails; the table may then be partly filled, but null
    // is returned in its place.
    const bool bound = take("Mix_OpenAudio", mix.OpenAudio) && take("Mix_CloseAudio", mix.CloseAudio) &&
                       take("Mix_QuerySpec", mix.QuerySpec) && take("Mix_AllocateChannels", mix.AllocateChannels) &&
                       take("Mix_ReserveChannels", mix.ReserveChannels) &&
                       take("Mix_GroupChannels", mix.GroupChannels) && take("Mix_GroupAvailable", mix.GroupAvailable) &&
                       take("Mix_GroupOldest", mix.GroupOldest) && take("Mix_QuickLoad_RAW", mix.QuickLoad_RAW) &&
                       take("Mix_FreeChunk", mix.FreeChunk) && take("Mix_GetChunk", mix.GetChunk) &&
                       take("Mix_PlayChannelTimed", mix.PlayChannelTimed) && take("Mix_HaltChannel", mix.HaltChannel) &&
                       take("Mix_Pause", mix.Pause) && take("Mix_Resume", mix.Resume) &&
                       take("Mix_Volume", mix.Volume) && take("Mix_MasterVolume", mix.MasterVolume);
    return bound ? &mix : nullptr;
  }();
  if (loaded == nullptr) error = failure;
  return loaded;
}

}  // namespace platform
