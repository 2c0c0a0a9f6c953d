// The picture back-ends as a world extension, and the one path from bytes to texture.
#include "engine/render/world_pictures.h"

#include <fmt/format.h>

#include <utility>

namespace engine {
namespace {

class PictureState final : public WorldExtension {
 public:
  explicit PictureState(World& /*world*/) {}
  PictureBackends backends;
};

}  // namespace

void SetPictureBackends(World& world, const PictureBackends& backends) {
  world.Extension<PictureState>().backends = backends;
}

PictureTexture& PictureTexture::operator=(PictureTexture&& other) noexcept {
  if (this != &other) {
    Reset();
    store_ = std::exchange(other.store_, nullptr);
    id_ = std::exchange(other.id_, 0);
    size_ = std::exchange(other.size_, Vec2(0.0f));
  }
  return *this;
}

void PictureTexture::Reset() {
  if (store_ != nullptr && id_ != 0) store_->DestroyTexture(id_);
  store_ = nullptr;
  id_ = 0;
  size_ = Vec2(0.0f);
}

LoadedPicture LoadPicture(World& world, std::span<const uint8_t> bytes, const PictureLimits& limits) {
  LoadedPicture loaded;
  const PictureBackends& backends = world.Extension<PictureState>().backends;
  if (backends.decoder == nullptr || backends.textures == nullptr) {
    loaded.error = "pictures cannot be shown here (no picture decoder or textures installed)";
    return loaded;
  }
  const PictureCheck check = CheckPicture(bytes, limits);
  if (!check.Ok()) {
    loaded.error = check.error;
    return loaded;
  }
  DecodedPicture pixels;
  if (!backends.decoder->Decode(bytes, check.header.format, pixels, loaded.error)) {
    if (loaded.error.empty()) loaded.error = "picture does not decode";
    return loaded;
  }
  const size_t expectedBytes = static_cast<size_t>(check.header.width) * static_cast<size_t>(check.header.height) * 4;
  if (pixels.width != check.header.width || pixels.height != check.header.height ||
      pixels.rgba.size() != expectedBytes) {
    loaded.error = fmt::format("picture decoded to {} x {} pixels, its header said {} x {}", pixels.width,
                               pixels.height, check.header.width, check.header.height);
    return loaded;
  }
  const uint32_t id = backends.textures->CreateTexture(pixels.width, pixels.height, pixels.rgba);
  if (id == 0) {
    loaded.error = "no texture could be made for the picture";
    return loaded;
  }
  loaded.texture =
      PictureTexture(*backends.textures, id, Vec2(static_cast<float>(pixels.width), static_cast<float>(pixels.height)));
  return loaded;
}

}  // namespace engine
