// A coloured rectangle, optionally textured: panels, icons, buttons' backgrounds.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image final : public ComponentOf<Image, Graphic> {
 public:
  uint32_t textureId = 0;  // a renderer texture; 0 draws plain colour
  // A vector picture of the game's art folder by name ("gem" is assets/ui/gem.svg), drawn tinted
  // by the colour and rasterised at the size it is shown; empty draws plain colour.
  std::string sprite;
  float cornerRadius = 0.0f;    // reference pixels; rounds the corners of a plain or sprite quad
  bool preserveAspect = false;  // fits the sprite inside the rect instead of stretching it

  void AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const override;
};

}  // namespace engine
