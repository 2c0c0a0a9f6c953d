// The tip box as the scenes lay it out: a dark rounded strip with one centred line of text, on a
// canvas of its own above every screen, hidden until a message shows it.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

// Drawn above the scene's other canvases whatever order their objects are made in.
inline constexpr int TIP_CANVAS_SORT_ORDER = 50;

// Makes the tip canvas and the tip box on it, with its TipBox's label set; the box hides itself
// before its first frame. Call it once the scene's main canvas exists, so that canvas stays the
// first one found.
engine::GameObject& CreateTipBox(engine::World& world);

}  // namespace quintara::scene
