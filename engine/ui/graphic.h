// The base of what the UI draws: a colour with alpha, and whether it catches the pointer.
#pragma once

#include "engine/core/world.h"
#include "engine/render/render_frame.h"

namespace engine {

class Graphic : public ComponentBase<Graphic> {
 public:
  Color color{1.0f};
  bool raycastTarget = true;  // hit by the pointer: taps on it go to the UI, not the game

  void SetColor(const Color& c) { color = c; }
  // What is drawn: the graphic's colour times the tint of a button that uses it.
  Color DrawColor() const { return color * tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  // Appends this graphic's draw for its rect in window pixels. `pixelScale` turns reference
  // pixels into window pixels at this graphic's place (canvas scale times its own scale).
  virtual void AddCommands(RenderFrame& frame, const UiRect& screenRect, float pixelScale) const = 0;

 private:
  Color tint_{1.0f};
};

}  // namespace engine
