// A coloured rectangle, optionally textured: panels, icons, buttons' backgrounds.
#pragma once

#include <cstdint>

#include "engine/ui/graphic.h"

namespace engine {

class Image final : public ComponentOf<Image, Graphic> {
 public:
  uint32_t textureId = 0;  // a renderer texture; 0 draws plain colour

  void AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const override;
};

}  // namespace engine
