// Image drawing: one quad over its rect.
#include "engine/ui/image.h"

namespace engine {

void Image::AddCommands(RenderFrame& frame, const UiRect& screenRect, float /*pixelScale*/) const {
  frame.AddQuad(screenRect, DrawColor(), textureId);
}

}  // namespace engine
