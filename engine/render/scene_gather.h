// Fills a frame's 3D part from the open scene: the first enabled camera and light, and every
// enabled mesh renderer, as the scene's drawables list them (no search of the world).
#pragma once

#include "engine/render/render_frame.h"

namespace engine {

class World;

void GatherScene(World& world, RenderFrame& frame);

}  // namespace engine
