// Raw image drawing and native sizing.
#include "engine/ui/raw_image.h"

#include "engine/core/check.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Draws a texture as one tinted quad and can fit its rect to the texture.
void RawImage::SetNativeSize() {
  RectTransform* layout = Object().GetComponent<RectTransform>();
  ENGINE_CHECK_OR_RETURN(layout != nullptr, ,
                         "ui: RawImage::SetNativeSize on \"{}\", which has no RectTransform; size unchanged",
                         Object().Name());
  // Taking sizeDelta off the rect's size leaves the anchors' span: a 256 texture on a 300 rect
  // with sizeDelta 100 gets 56.
  layout->sizeDelta = textureSize - layout->LocalRect().size + layout->sizeDelta;
}

void RawImage::AddCommands(RenderFrame& frame, const UiRect& screenRect, float /*pixelScale*/) const {
  frame.AddQuad(screenRect, DrawColor(), textureId);
}

}  // namespace engine
