// The built-in meshes: inside the bounds the engine uses headless, closed, and facing outwards.
#include "platform/gles/mesh_builder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>

#include "engine/render/mesh_bounds.h"

namespace platform {
namespace {

struct MeshCase {
  const char* name;
  engine::MeshKind kind;
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

class MeshBuilderTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshBuilderTest, StaysInsideItsLocalBoundsAndTouchesThem) {
  const MeshData mesh = BuildMesh(GetParam().kind);
  const engine::MeshBounds bounds = engine::MeshLocalBounds(GetParam().kind);
  ASSERT_FALSE(mesh.vertices.empty());
  glm::vec3 low(1e9f);
  glm::vec3 high(-1e9f);
  for (const MeshVertex& vertex : mesh.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
    EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
  }
  constexpr float EPSILON = 1e-4f;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(low[axis], bounds.center[axis] - bounds.extents[axis] - EPSILON);
    EXPECT_LE(high[axis], bounds.center[axis] + bounds.extents[axis] + EPSILON);
  }
  // Every mesh reaches the bounds at the top, the bottom and along x (the gem's hexagon is a
  // little narrower in z).
  EXPECT_NEAR(high.y, 0.5f, EPSILON);
  EXPECT_NEAR(low.y, -0.5f, EPSILON);
  EXPECT_NEAR(high.x, 0.5f, EPSILON);
}

// In the left-handed world a triangle is counter-clockwise on screen, and so kept by back-face
// culling, when cross(b - a, c - a) points away from the viewer: inwards for an outside face.
TEST_P(MeshBuilderTest, EveryTriangleIsWoundToFaceOutwards) {
  const MeshData mesh = BuildMesh(GetParam().kind);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 turn = glm::cross(b.position - a.position, c.position - a.position);
    const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
    ASSERT_GT(glm::length(turn), 0.0f) << "degenerate triangle " << i / 3;
    EXPECT_LT(glm::dot(turn, middle), 0.0f) << "triangle " << i / 3 << " faces inwards";
    EXPECT_GT(glm::dot(a.normal + b.normal + c.normal, middle), 0.0f) << "normals of triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshBuilderTest,
                         ::testing::Values(MeshCase{"Box", engine::MeshKind::Box},
                                           MeshCase{"Sphere", engine::MeshKind::Sphere},
                                           MeshCase{"Gem", engine::MeshKind::Gem}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MeshWorldBoundsTest, EnclosesTheTransformedMesh) {
  struct Case {
    glm::mat4 model;
    glm::vec3 center;
    glm::vec3 extents;
  };
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
  const Case cases[] = {
      {glm::mat4(1.0f), glm::vec3(0.0f), glm::vec3(0.5f)},
      {glm::scale(moved, glm::vec3(2.0f, 0.4f, 4.0f)), {1.0f, 2.0f, 3.0f}, {1.0f, 0.2f, 2.0f}},
      // A yaw of 45 degrees: the box's diagonal lies along x and z.
      {glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
       glm::vec3(0.0f),
       {0.70710678f, 0.5f, 0.70710678f}},
  };
  for (const Case& c : cases) {
    const engine::MeshBounds world = engine::MeshWorldBounds(engine::MeshKind::Box, c.model);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(world.center[axis], c.center[axis], 1e-5f);
      EXPECT_NEAR(world.extents[axis], c.extents[axis], 1e-5f);
    }
  }
}

}  // namespace
}  // namespace platform
