// The pause screen every scene carries: the dimmed last frame, and on a card a pause sign,
// "PAUSED" and "Tap to resume", on a canvas of its own above every other.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

void AddPauseScreen(engine::World& world);

}  // namespace quintara::scene
