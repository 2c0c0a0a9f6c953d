// Canvas scale and point conversion, and the list of enabled canvases the UI passes walk.
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {
namespace {

// Enabled canvases of every world on this thread, in the order they were enabled. Kept by the
// canvases themselves so a frame need not search every object for them; a canvas lives and dies on
// its world's thread.
std::vector<Canvas*>& EnabledCanvases() {
  thread_local std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

Vec2 Canvas::ScreenSize() const {
  // A minimised window may report no pixels; one pixel keeps the scale finite.
  const Screen& screen = GetWorld().GetScreen();
  return {static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
}

float Canvas::ScaleFactor() const {
  const Vec2 screen = ScreenSize();
  return std::min(screen.x / REFERENCE_WIDTH, screen.y / REFERENCE_HEIGHT);
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screenPx) const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  return {(screenPx.x - screen.x * 0.5f) / scale, (screen.y * 0.5f - screenPx.y) / scale};
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const {
  const Vec2 screen = ScreenSize();
  const float scale = ScaleFactor();
  return {screen.x * 0.5f + canvasPoint.x * scale, screen.y * 0.5f - canvasPoint.y * scale};
}

UiNode Canvas::RootNode() const {
  const Vec2 size = Size();
  return {glm::mat3(1.0f), Rect{-size * 0.5f, size}};
}

void Canvas::InDrawOrder(const World& world, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : EnabledCanvases()) {
    if (&canvas->GetWorld() != &world || !canvas->IsActiveAndEnabled()) continue;
    // Insertion keeps equal sort orders in enabling order and needs no scratch memory.
    auto at = std::upper_bound(out.begin(), out.end(), canvas,
                               [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    out.insert(at, canvas);
  }
}

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

}  // namespace engine
