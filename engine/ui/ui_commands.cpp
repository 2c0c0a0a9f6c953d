// The canvas walk that fills the frame's UI commands.
#include "engine/ui/ui_commands.h"

#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The world's canvases in draw order, with capacity kept from frame to frame.
struct DrawOrder final : WorldExtension {
  explicit DrawOrder(World& /*world*/) {}
  std::vector<Canvas*> canvases;
};

}  // namespace

void BuildUiCommands(World& world, RenderFrame& frame) {
  std::vector<Canvas*>& canvases = world.Extension<DrawOrder>().canvases;
  Canvas::InDrawOrder(world, canvases);
  for (const Canvas* canvas : canvases) {
    const float canvasScale = canvas->ScaleFactor();
    WalkCanvas(*canvas, [&](GameObject& object, const UiNode& node) {
      for (const auto& c : object.Components()) {
        const auto* graphic = ComponentCast<Graphic>(c.get());
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || graphic->DrawColor().a <= 0.0f) continue;
        const size_t first = frame.ui.size();
        const float scale = node.VerticalScale();
        graphic->AddCommands(frame, node.ScreenRect(*canvas), canvasScale * scale);
        // Quads turn with their object; labels stay level.
        const float rotation = node.ScreenRotation();
        if (scale == 1.0f && rotation == 0.0f) continue;  // what a new command holds already
        for (size_t i = first; i < frame.ui.size(); ++i) {
          frame.ui[i].drawScale = scale;
          if (frame.ui[i].kind == UiCommandKind::Quad) frame.ui[i].rotation = rotation;
        }
      }
    });
  }
}

}  // namespace engine
