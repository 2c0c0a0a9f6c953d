// The tip box as the main scene lays it out: a dark rounded strip with one centred line of text.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

// Made under `canvas`, with its TipBox's label set; it hides itself before its first frame.
engine::GameObject& CreateTipBox(engine::World& world, engine::GameObject& canvas);

}  // namespace quintara::scene
