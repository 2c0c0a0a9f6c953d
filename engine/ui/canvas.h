// The screen overlay every UI tree hangs from: reference resolution, scale to the window, and the
// conversion between window pixels and canvas points.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_node.h"

namespace engine {

// Layout is done at a reference resolution of 720 x 1280 and scaled by
// min(windowWidth / 720, windowHeight / 1280): the whole reference area always fits, so the
// 720-wide layout spans the width of any portrait phone taller than 9:16, and the canvas grows in
// height there (stretch anchors get the extra room). A landscape window gets a wider canvas.
// Canvas points have their origin at the window centre, x right, y up, in reference pixels.
// The canvas object's own transform and any RectTransform on it are ignored.
class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr float REFERENCE_WIDTH = 720.0f;
  static constexpr float REFERENCE_HEIGHT = 1280.0f;

  int sortOrder = 0;  // higher draws later, on top; equal orders draw in the order they were enabled

  // Window pixels per canvas unit.
  float ScaleFactor() const;
  // The window in canvas units; never smaller than the reference size in either axis.
  Vec2 Size() const;
  Vec2 ScreenToCanvasPoint(Vec2 screenPx) const;
  Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;
  // The node children are laid out in: the whole window, centred on the origin.
  UiNode RootNode() const;

  // The world's active, enabled canvases, lowest sort order first (the order they are drawn in).
  static void InDrawOrder(const World& world, std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 ScreenSize() const;
};

}  // namespace engine
