// A text label: UTF-8 (Chinese included), a font size in reference pixels, colour and alignment.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text final : public ComponentOf<Text, Graphic> {
 public:
  // Labels lie over the game and over buttons; they let the pointer through unless asked not to.
  Text() { raycastTarget = false; }

  std::string text;        // UTF-8
  float fontSize = 32.0f;  // reference pixels; scaled with the canvas and the label's own scale
  TextAlignX alignX = TextAlignX::Center;
  TextAlignY alignY = TextAlignY::Middle;
  // Keeps a label readable over every colour behind it; alpha 0 draws none.
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;  // reference pixels
  bool bold = false;          // the bold face: figures that must read at a glance

  void AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const override;
};

}  // namespace engine
