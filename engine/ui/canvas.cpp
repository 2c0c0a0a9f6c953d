// Canvas scale and point conversion, and the list of enabled canvases the UI passes walk.
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {
namespace {

// A world's enabled canvases, in the order they were enabled. Kept by the canvases themselves so a
// frame need not search every object for them.
struct EnabledCanvases final : WorldExtension {
  explicit EnabledCanvases(World& /*world*/) {}
  std::vector<Ref<Canvas>> canvases;
};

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
  const EnabledCanvases* enabled = world.FindExtension<EnabledCanvases>();
  if (enabled == nullptr) return;
  for (const Ref<Canvas>& ref : enabled->canvases) {
    Canvas* canvas = ref.Get();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
    // Insertion keeps equal sort orders in enabling order and needs no scratch memory.
    auto at = std::upper_bound(out.begin(), out.end(), canvas,
                               [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    out.insert(at, canvas);
  }
}

void Canvas::OnEnable() { GetWorld().Extension<EnabledCanvases>().canvases.emplace_back(this); }

void Canvas::OnDisable() {
  std::erase_if(GetWorld().Extension<EnabledCanvases>().canvases,
                [this](const Ref<Canvas>& c) { return c.Get() == this; });
}

}  // namespace engine
