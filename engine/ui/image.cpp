// Image drawing: one quad over its rect, plain, textured or a sprite, with its corners.
#include "engine/ui/image.h"

namespace engine {

void Image::AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const {
  frame.AddQuad({.rect = screenRect,
                 .color = DrawColor(),
                 .textureId = textureId,
                 .sprite = sprite,
                 .cornerRadiusPx = cornerRadius * pixelScale,
                 .preserveAspect = preserveAspect});
}

}  // namespace engine
