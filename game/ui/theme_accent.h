// Colours a graphic with the path's colour theme as the theme changes, so the screens' main actions
// take the colour of the path the player is on.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/graphic.h"

namespace quintara {

// The theme colour is the game flow's accent, which it blends at every change. The
// graphic keeps its own alpha, so a fade of the panel it is on still shows. Without a game flow
// controller in the world the graphic keeps the colour it has.
class ThemeAccent final : public engine::ComponentOf<ThemeAccent> {
 public:
  engine::Ref<engine::Graphic> target;  // null: the graphic on this object

  // Shown, it takes the colour at once; then once a frame, after the game flow's change of it.
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace quintara
