// Local bounds of the built-in meshes, and the world box of a transformed mesh, for headless code.
#pragma once

#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render_frame.h"

namespace engine {

struct MeshBounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half sizes
};

// Box: the unit cube centred at the origin; Sphere: diameter 1; Gem: fits the unit cube. The
// renderer's meshes stay inside these (a platform test checks it).
constexpr MeshBounds MeshLocalBounds(MeshKind mesh) {
  switch (mesh) {
    case MeshKind::Box:
    case MeshKind::Sphere:
    case MeshKind::Gem:
      return {glm::vec3(0.0f), glm::vec3(0.5f)};
  }
  return {};
}

// Axis-aligned world box enclosing the mesh under `model` (exact for the local box's corners).
inline MeshBounds MeshWorldBounds(MeshKind mesh, const glm::mat4& model) {
  const MeshBounds local = MeshLocalBounds(mesh);
  MeshBounds world;
  world.center = glm::vec3(model * glm::vec4(local.center, 1.0f));
  for (int row = 0; row < 3; ++row) {
    world.extents[row] = std::abs(model[0][row]) * local.extents.x + std::abs(model[1][row]) * local.extents.y +
                         std::abs(model[2][row]) * local.extents.z;
  }
  return world;
}

}  // namespace engine
