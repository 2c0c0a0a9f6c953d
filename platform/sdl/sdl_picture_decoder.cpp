// Decoding through an SDL read stream over the bytes, then one conversion to RGBA8.
#include "platform/sdl/sdl_picture_decoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <climits>
#include <cstring>
#include <memory>

namespace platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

// Wraps the encoded bytes in a read stream, decodes them with the loader for the given format and
// copies the result out as tightly packed RGBA8 rows. A stage that fails sets `error` and returns
// false before `out` is touched, so a failed decode leaves it as it was.
bool SdlPictureDecoder::Decode(std::span<const uint8_t> bytes, engine::PictureFormat format,
                               engine::DecodedPicture& out, std::string& error) {
  const char* type = format == engine::PictureFormat::Png ? "PNG" : "JPG";
  // SDL's stream takes an int size, so anything above INT_MAX is refused before the cast.
  if (bytes.empty() || bytes.size() > INT_MAX) {
    error = fmt::format("{} of {} bytes cannot be decoded", type, bytes.size());
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) {
    error = fmt::format("{} cannot be read: {}", type, SDL_GetError());
    return false;
  }
  // The format's own loader: SDL_image's general one would try every format it knows on the bytes.
  Surface decoded(format == engine::PictureFormat::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream),
                  SDL_FreeSurface);
  // The loaders leave the stream open; the decoded surface has its own pixels and no longer needs
  // it.
  SDL_RWclose(stream);
  if (!decoded) {
    error = fmt::format("{} does not decode: {}", type, IMG_GetError());
    return false;
  }
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) {
    error = fmt::format("{} cannot be converted to RGBA: {}", type, SDL_GetError());
    return false;
  }
  const auto rowBytes = static_cast<size_t>(rgba->w) * 4;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Row by row because a surface's pitch may exceed its width in bytes: 3 pixels take 12 bytes,
    // whatever padding follows.
    std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y), source + static_cast<ptrdiff_t>(y) * rgba->pitch,
                rowBytes);
  }
  return true;
}

}  // namespace platform
