// Mesh geometry: flat-faced box and gem (one normal per facet), smooth UV sphere.
#include "platform/gles/mesh_builder.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

// Triangles are what a software rasteriser pays for most; the ball is small on screen and lit
// smoothly, so a coarse sphere reads as round.
constexpr int SPHERE_SEGMENTS = 18;  // around the y axis
constexpr int SPHERE_RINGS = 12;     // pole to pole
constexpr int GEM_SIDES = 6;
constexpr float GEM_GIRDLE_Y = 0.1f;
constexpr float GEM_TABLE_Y = 0.5f;
constexpr float GEM_TABLE_RADIUS = 0.25f;

// Appends triangle (a, b, c) wound so that it faces `outward`: in a left-handed world a triangle
// is counter-clockwise on screen when cross(b - a, c - a) points away from the viewer.
void AddTriangle(MeshData& mesh, uint16_t a, uint16_t b, uint16_t c, const glm::vec3& outward) {
  const glm::vec3& pa = mesh.vertices[a].position;
  const glm::vec3 turn = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  if (glm::dot(turn, outward) > 0.0f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat facet (triangle or convex quad, corners in order round the edge) with its own vertices;
// outside is away from the origin, which lies inside each of these convex meshes.
void AddFacet(MeshData& mesh, std::initializer_list<glm::vec3> corners) {
  const glm::vec3* p = corners.begin();
  glm::vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
  glm::vec3 middle(0.0f);
  for (const glm::vec3& corner : corners) middle += corner;
  middle /= static_cast<float>(corners.size());
  if (glm::dot(normal, middle) < 0.0f) normal = -normal;
  const auto first = static_cast<uint16_t>(mesh.vertices.size());
  for (const glm::vec3& corner : corners) mesh.vertices.push_back({corner, normal});
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    AddTriangle(mesh, first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1), normal);
  }
}

MeshData BuildBox() {
  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      // u and v span the face; the corners go round it in order.
      glm::vec3 u(0.0f);
      glm::vec3 v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      glm::vec3 middle(0.0f);
      middle[axis] = side;
      AddFacet(mesh, {middle - u - v, middle + u - v, middle + u + v, middle - u + v});
    }
  }
  return mesh;
}

MeshData BuildSphere() {
  MeshData mesh;
  for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
    const float polar = glm::pi<float>() * static_cast<float>(ring) / SPHERE_RINGS;
    for (int segment = 0; segment <= SPHERE_SEGMENTS; ++segment) {
      const float azimuth = glm::two_pi<float>() * static_cast<float>(segment) / SPHERE_SEGMENTS;
      const glm::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
      mesh.vertices.push_back({0.5f * normal, normal});
    }
  }
  const int row = SPHERE_SEGMENTS + 1;
  for (int ring = 0; ring < SPHERE_RINGS; ++ring) {
    for (int segment = 0; segment < SPHERE_SEGMENTS; ++segment) {
      const auto a = static_cast<uint16_t>(ring * row + segment);
      const auto b = static_cast<uint16_t>(a + 1);
      const auto c = static_cast<uint16_t>(a + row);
      const auto d = static_cast<uint16_t>(c + 1);
      const glm::vec3 outward = mesh.vertices[a].normal + mesh.vertices[d].normal;
      // The pole rows are single points: skip the triangle that collapses there.
      if (ring != 0) AddTriangle(mesh, a, b, d, outward);
      if (ring != SPHERE_RINGS - 1) AddTriangle(mesh, a, d, c, outward);
    }
  }
  return mesh;
}

// A cut jewel: a hexagonal table on top, crown facets down to the girdle (the widest
// ring, touching the cube's sides), pavilion facets down to a point at the bottom.
MeshData BuildGem() {
  MeshData mesh;
  std::array<glm::vec3, GEM_SIDES> table{};
  std::array<glm::vec3, GEM_SIDES> girdle{};
  for (int i = 0; i < GEM_SIDES; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / GEM_SIDES;
    const glm::vec3 direction(std::cos(angle), 0.0f, std::sin(angle));
    table[i] = direction * GEM_TABLE_RADIUS + glm::vec3(0.0f, GEM_TABLE_Y, 0.0f);
    girdle[i] = direction * 0.5f + glm::vec3(0.0f, GEM_GIRDLE_Y, 0.0f);
  }
  const glm::vec3 tableCenter(0.0f, GEM_TABLE_Y, 0.0f);
  const glm::vec3 bottom(0.0f, -0.5f, 0.0f);
  for (int i = 0; i < GEM_SIDES; ++i) {
    const int next = (i + 1) % GEM_SIDES;
    AddFacet(mesh, {tableCenter, table[i], table[next]});
    AddFacet(mesh, {table[i], table[next], girdle[next], girdle[i]});
    AddFacet(mesh, {girdle[i], girdle[next], bottom});
  }
  return mesh;
}

}  // namespace

MeshData BuildMesh(engine::MeshKind mesh) {
  switch (mesh) {
    case engine::MeshKind::Box:
      return BuildBox();
    case engine::MeshKind::Sphere:
      return BuildSphere();
    case engine::MeshKind::Gem:
      return BuildGem();
  }
  return {};
}

}  // namespace platform
