// Sprites from the game's vector pictures: `<folder>/<name>.svg`, read once and rasterised by
// SDL2_image at whatever pixel size the UI shows them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sprite_source.h"

namespace platform {

class SvgSpriteSource final : public engine::SpriteSource {
 public:
  // A folder that does not exist is said once here; every picture is then missing.
  explicit SvgSpriteSource(std::filesystem::path folder);

  bool Aspect(std::string_view name, float& aspect) override;
  bool Rasterise(std::string_view name, glm::ivec2 size, engine::SpriteBitmap& out) override;

 private:
  struct Picture {
    bool readable = false;
    float aspect = 1.0f;  // width over height
    std::string markup;   // with gradients in the form the rasteriser reads right
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  // The picture's markup, read on first use; one log line per name when it cannot be read.
  const Picture& Load(std::string_view name);

  std::filesystem::path folder_;
  bool folderExists_ = false;
  std::unordered_map<std::string, Picture, NameHash, std::equal_to<>> pictures_;
};

}  // namespace platform
