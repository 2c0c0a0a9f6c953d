// The built-in meshes (box, sphere, gem) made in code, ready to upload.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/render_frame.h"

namespace platform {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Triangles are counter-clockwise on screen when seen from outside in the left-handed world, so
// GL's default back-face culling keeps the outside.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

// Sizes match engine::MeshLocalBounds: box the unit cube, sphere of diameter 1, gem within the cube.
MeshData BuildMesh(engine::MeshKind mesh);

}  // namespace platform
