// Text drawing: the label's bytes go into the frame's shared text buffer.
#include "engine/ui/text.h"

namespace engine {

void Text::AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const {
  if (text.empty()) return;
  const Color fill = DrawColor();
  // The outline fades with the label (a tweened alpha, a disabled button's tint).
  Color outline = outlineColor;
  outline.a *= fill.a;
  frame.AddText(text, {.fontSizePx = fontSize * pixelScale,
                       .color = fill,
                       .rect = screenRect,
                       .alignX = alignX,
                       .alignY = alignY,
                       .outlineColor = outline,
                       .outlineWidthPx = outlineWidth * pixelScale,
                       .bold = bold});
}

}  // namespace engine
