// Text drawing: the label's bytes go into the frame's shared text buffer.
#include "engine/ui/text.h"

namespace engine {

void Text::AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const {
  if (text.empty()) return;
  frame.AddText(text, {.fontSizePx = fontSize * pixelScale,
                       .color = DrawColor(),
                       .rect = screenRect,
                       .alignX = alignX,
                       .alignY = alignY});
}

}  // namespace engine
