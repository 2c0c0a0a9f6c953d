// A world's pictures from outside (downloaded ones): checked at once, decoded on a thread of their
// own by the platform's decoder, and made into textures of the renderer in a later frame, each
// texture owned by a handle that frees it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/picture_check.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/picture_worker.h"
#include "engine/render/texture_store.h"

namespace engine {

// Not owned; both must outlive the world and every texture made through it. The decoder is called
// from the world's picture thread, never two calls at once. A world given none answers every load
// with an error.
struct PictureBackends {
  PictureDecoder* decoder = nullptr;
  TextureStore* textures = nullptr;
};
void SetPictureBackends(World& world, const PictureBackends& backends);

// One texture, destroyed when the handle is reset or goes. Moves hand it over.
class PictureTexture {
 public:
  PictureTexture() = default;
  PictureTexture(TextureStore& store, uint32_t id, Vec2 size) : store_(&store), id_(id), size_(size) {}
  PictureTexture(PictureTexture&& other) noexcept { *this = std::move(other); }
  PictureTexture& operator=(PictureTexture&& other) noexcept;
  // A copy (in a component copied from a template) owns no texture: only one handle frees it.
  // Explicit, so a texture is never copied by accident.
  explicit PictureTexture(const PictureTexture& /*other*/) noexcept {}
  PictureTexture& operator=(const PictureTexture&) = delete;
  ~PictureTexture() { Reset(); }

  uint32_t Id() const { return id_; }
  Vec2 Size() const { return size_; }  // pixels
  explicit operator bool() const { return id_ != 0; }
  void Reset();

 private:
  TextureStore* store_ = nullptr;
  uint32_t id_ = 0;
  Vec2 size_{0.0f};
};

struct LoadedPicture {
  PictureTexture texture;
  std::string error;  // empty when the texture was made; otherwise why not, in words
};

// Checks `bytes` against `limits` before anything decodes them, decodes them on the picture thread
// as the format found, refuses pixels of another size than the header said, and makes the texture.
// `done` runs in step 2 of a later frame, never inside this call, and not at all once the load is
// cancelled or the world ends. Logs nothing: the caller says what failed in its own words. Ids are
// never 0.
PictureLoadId LoadPicture(World& world, std::string bytes, const PictureLimits& limits,
                          std::function<void(LoadedPicture)> done);
// `done` of this load will not run; unknown or answered ids are ignored.
void CancelPictureLoad(World& world, PictureLoadId id);

}  // namespace engine
