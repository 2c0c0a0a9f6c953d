// Decoding through an SDL read stream over the bytes, then one conversion to RGBA8.
#include "platform/sdl_image/sdl_picture_decoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace platform {
namespace {

// The ABIs' names: SDL2_image brings SDL2, whose functions are taken from SDL2 itself.
constexpr const char* IMAGE_LIBRARY = "libSDL2_image-2.0.so.0";
constexpr const char* SDL_LIBRARY = "libSDL2-2.0.so.0";

// Each function named as SDL names it.
// NOLINTBEGIN(readability-identifier-naming)
struct SdlImage {
  SDL_RWops* (*RWFromConstMem)(const void* memory, int size) = nullptr;
  int (*RWclose)(SDL_RWops* stream) = nullptr;
  const char* (*GetError)() = nullptr;
  void (*FreeSurface)(SDL_Surface* surface) = nullptr;
  SDL_Surface* (*ConvertSurfaceFormat)(SDL_Surface* surface, Uint32 format, Uint32 flags) = nullptr;
  SDL_Surface* (*LoadPNG_RW)(SDL_RWops* stream) = nullptr;
  SDL_Surface* (*LoadJPG_RW)(SDL_RWops* stream) = nullptr;
};
// NOLINTEND(readability-identifier-naming)

// Loaded once for the process (a static's initialisation is thread-safe: the world decodes on its
// picture thread) and never unloaded; null when it cannot be, said once in the log and in `error`.
const SdlImage* Library(std::string& error) {
  static std::string failure;
  static const SdlImage* const loaded = []() -> const SdlImage* {
    static SdlImage sdl;
    void* image = engine::LoadSharedLibrary(IMAGE_LIBRARY, failure);
    const engine::LibraryFunctions fromImage(image, failure);
    const engine::LibraryFunctions fromCore(
        image != nullptr ? engine::LoadSharedLibrary(SDL_LIBRARY, failure) : nullptr, failure);
    const bool bound = fromCore("SDL_RWFromConstMem", sdl.RWFromConstMem) && fromCore("SDL_RWclose", sdl.RWclose) &&
                       fromCore("SDL_GetError", sdl.GetError) && fromCore("SDL_FreeSurface", sdl.FreeSurface) &&
                       fromCore("SDL_ConvertSurfaceFormat", sdl.ConvertSurfaceFormat) &&
                       fromImage("IMG_LoadPNG_RW", sdl.LoadPNG_RW) && fromImage("IMG_LoadJPG_RW", sdl.LoadJPG_RW);
    if (!bound) engine::log::Error("pictures: {} cannot be used ({}); no picture will decode", IMAGE_LIBRARY, failure);
    return bound ? &sdl : nullptr;
  }();
  if (loaded == nullptr) error = failure;
  return loaded;
}

}  // namespace

bool SdlPictureDecoder::Decode(std::span<const uint8_t> bytes, engine::PictureFormat format,
                               engine::DecodedPicture& out, std::string& error) {
  const char* type = format == engine::PictureFormat::Png ? "PNG" : "JPG";
  if (bytes.empty() || bytes.size() > INT_MAX) {
    error = fmt::format("{} of {} bytes cannot be decoded", type, bytes.size());
    return false;
  }
  std::string unloaded;
  const SdlImage* sdl = Library(unloaded);
  if (sdl == nullptr) {
    error = fmt::format("{} cannot be decoded: {}", type, unloaded);
    return false;
  }
  using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
  SDL_RWops* stream = sdl->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = fmt::format("{} cannot be read: {}", type, sdl->GetError());
    return false;
  }
  // The format's own loader: SDL_image's general one would try every format it knows on the bytes.
  Surface decoded(format == engine::PictureFormat::Png ? sdl->LoadPNG_RW(stream) : sdl->LoadJPG_RW(stream),
                  sdl->FreeSurface);
  sdl->RWclose(stream);
  if (!decoded) {
    // IMG_GetError is SDL_GetError.
    error = fmt::format("{} does not decode: {}", type, sdl->GetError());
    return false;
  }
  Surface rgba(sdl->ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), sdl->FreeSurface);
  if (!rgba) {
    error = fmt::format("{} cannot be converted to RGBA: {}", type, sdl->GetError());
    return false;
  }
  const auto rowBytes = static_cast<size_t>(rgba->w) * 4;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y), source + static_cast<ptrdiff_t>(y) * rgba->pitch,
                rowBytes);
  }
  return true;
}

}  // namespace platform
