// Reading and rasterising SVG pictures with SDL2_image.
#include "platform/sdl/svg_sprite_source.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "platform/sdl/svg_markup.h"

namespace platform {
namespace {

// A picture larger than this is no icon: refused rather than read into memory.
constexpr std::uintmax_t MAX_FILE_BYTES = 4u << 20;
// The aspect is read off a raster that fits this box.
constexpr int ASPECT_PROBE_PX = 256;

// Names are the game's own, but a name is still never a way out of the folder.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '/' || c == '.';
  });
}

// SDL2_image's rasteriser on markup in memory; null with IMG_GetError() set on failure.
SDL_Surface* RasteriseMarkup(const std::string& markup, glm::ivec2 size) {
  SDL_RWops* stream = SDL_RWFromConstMem(markup.data(), static_cast<int>(markup.size()));
  if (stream == nullptr) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, size.x, size.y);
  SDL_RWclose(stream);
  return surface;
}

}  // namespace

SvgSpriteSource::SvgSpriteSource(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  folderExists_ = std::filesystem::is_directory(folder_, error);
  if (!folderExists_) {
    engine::log::Error("ui: the sprite folder '{}' does not exist; every sprite is drawn as plain colour",
                       folder_.string());
  }
}

const SvgSpriteSource::Picture& SvgSpriteSource::Load(std::string_view name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  Picture& picture = pictures_[std::string(name)];
  if (!SafeName(name)) {
    engine::log::Error("ui: sprite name '{}' is not a plain picture name; drawn as plain colour", name);
    return picture;
  }
  if (!folderExists_) return picture;  // said once, when the source was made
  const std::filesystem::path path = folder_ / (std::string(name) + ".svg");
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error) {
    engine::log::Error("ui: sprite '{}' has no picture at '{}'; drawn as plain colour", name, path.string());
    return picture;
  }
  if (bytes > MAX_FILE_BYTES) {
    engine::log::Error("ui: sprite picture '{}' is {} bytes, more than {}; drawn as plain colour", path.string(), bytes,
                       MAX_FILE_BYTES);
    return picture;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) {
    engine::log::Error("ui: sprite picture '{}' could not be read; drawn as plain colour", path.string());
    return picture;
  }
  picture.markup = WithGradientPercentages(text.str());
  // Only a picture with a size can be stretched over a rect; SDL2_image also keeps the memory of
  // one it parses to no size at all.
  if (StretchedSvg(picture.markup, glm::ivec2(1)).empty()) {
    engine::log::Error(
        "ui: sprite picture '{}' has no <svg> root with a viewBox or a width and height in pixels; "
        "drawn as plain colour",
        path.string());
    picture.markup.clear();
    return picture;
  }
  SDL_Surface* probe = RasteriseMarkup(picture.markup, glm::ivec2(ASPECT_PROBE_PX));
  if (probe == nullptr || probe->w <= 0 || probe->h <= 0) {
    engine::log::Error("ui: sprite picture '{}' is not an SVG picture SDL2_image can draw ({}); drawn as plain colour",
                       path.string(), IMG_GetError());
    if (probe != nullptr) SDL_FreeSurface(probe);
    picture.markup.clear();
    return picture;
  }
  // Fitted into a square, the longer side fills it and the shorter one keeps the proportion.
  picture.aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
  SDL_FreeSurface(probe);
  picture.readable = true;
  return picture;
}

bool SvgSpriteSource::Aspect(std::string_view name, float& aspect) {
  const Picture& picture = Load(name);
  if (!picture.readable) return false;
  aspect = picture.aspect;
  return true;
}

bool SvgSpriteSource::Rasterise(std::string_view name, glm::ivec2 size, engine::SpriteBitmap& out) {
  const Picture& picture = Load(name);
  if (!picture.readable || size.x <= 0 || size.y <= 0) return false;
  SDL_Surface* drawn = RasteriseMarkup(StretchedSvg(picture.markup, size), size);
  SDL_Surface* rgba = drawn != nullptr ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (drawn != nullptr) SDL_FreeSurface(drawn);
  if (rgba == nullptr) {
    engine::log::Error("ui: sprite '{}' could not be drawn at {} x {}: {}", name, size.x, size.y, IMG_GetError());
    return false;
  }
  if (rgba->w != size.x || rgba->h != size.y) {
    engine::log::Error("ui: sprite '{}' was drawn at {} x {} when {} x {} was asked", name, rgba->w, rgba->h, size.x,
                       size.y);
    SDL_FreeSurface(rgba);
    return false;
  }
  out.size = size;
  out.rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  for (int y = 0; y < size.y; ++y) {
    std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(size.x) * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(size.x) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace platform
