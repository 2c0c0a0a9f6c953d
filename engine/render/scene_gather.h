// Fills a frame's 3D part from the open scene: the first active camera and light, and every
// active mesh renderer. Scratch lists are kept, so a steady frame allocates nothing.
#pragma once

#include <vector>

#include "engine/render/render_frame.h"

namespace engine {

class World;
class MeshRenderer;

class SceneGatherer {
 public:
  void Gather(World& world, RenderFrame& frame);

 private:
  std::vector<MeshRenderer*> renderers_;
};

}  // namespace engine
