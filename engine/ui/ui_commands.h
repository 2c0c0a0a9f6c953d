// Turns the UI into the renderer's draw list for the frame.
#pragma once

#include "engine/core/world.h"
#include "engine/render/render_frame.h"

namespace engine {

// Appends the quads and texts of every active canvas, lowest sort order first, each canvas in
// hierarchy order (parents under children, earlier siblings under later ones), in window pixels.
// Fully transparent graphics are skipped. Steady frames allocate nothing beyond what the frame's
// own lists already hold.
void BuildUiCommands(World& world, RenderFrame& frame);

}  // namespace engine
