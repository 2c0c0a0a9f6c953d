// A texture shown as it is, such as a downloaded picture, tinted by a colour.
#pragma once

#include <cstdint>

#include "engine/ui/graphic.h"

namespace engine {

class RawImage final : public ComponentOf<RawImage, Graphic> {
 public:
  uint32_t textureId = 0;  // a renderer texture; 0 draws plain colour
  Vec2 textureSize{0.0f};  // the texture's pixels

  void SetTexture(uint32_t id, Vec2 size) { textureId = id, textureSize = size; }
  // Sizes the rect to the texture's pixels (anchors keep their span; sizeDelta is set).
  void SetNativeSize();

  void AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const override;
};

}  // namespace engine
