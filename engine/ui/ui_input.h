// The UI's share of input: hit-tests the pointer against every canvas before the game sees a tap,
// and clicks buttons. Installed with world.SetUiInputHandler(UiInput{}).
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace engine {

class Canvas;

// Raycast targets are active, enabled Graphics with raycastTarget set and active, enabled Buttons.
// The topmost one under the pointer wins: higher sort order canvases over lower, and within a
// canvas children over parents and later siblings over earlier ones. The pointer is tested only
// while it is pressed, held or released, so a finger lifted long ago does not leave the UI "under"
// it. A click is a press and a release over the same interactable button (a tap: down in one
// frame, up in the next) that the button took (see Button::TakesPresses): a press that began before
// the button was shown, or while it was arming, never clicks; the button is the nearest one at or
// above the hit target. The pressed
// button is told in each frame the finger is on it, so it can look pressed.
class UiInput {
 public:
  void operator()(World& world);

  // The object of the topmost raycast target under a window point; null when none.
  GameObject* HitTest(const World& world, Vec2 screenPx);

 private:
  Ref<Button> pressed_;
  std::vector<Canvas*> canvases_;  // reused every frame
};

}  // namespace engine
