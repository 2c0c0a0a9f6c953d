// 3D pass: meshes uploaded once, instances sorted into groups and streamed, Gouraud-lit shader.
#include "platform/gles/renderer.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/check.h"
#include "engine/render/camera_view.h"
#include "engine/render/mesh_bounds.h"
#include "platform/gles/gl_driver.h"
#include "platform/gles/gl_program.h"
#include "platform/gles/mesh_builder.h"

namespace platform {
namespace {

constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint NORMAL_ATTRIBUTE = 1;
constexpr GLuint MODEL_ATTRIBUTE = 2;  // a mat4 takes four consecutive locations
constexpr GLuint COLOR_ATTRIBUTE = 6;
constexpr GLuint EMISSION_ATTRIBUTE = 7;

// Lighting per vertex is exact for the flat-faced box and gem (one normal per facet) and close
// enough on the sphere; it leaves the fragment stage a plain copy, which is what a software
// rasteriser and a low-end phone can afford at full screen.
// Normals: for model = T * R * S the inverse transpose is R * S^-1, that is model * S^-2, and the
// squared scales are the squared lengths of the model's columns: exact without shear, and far
// cheaper per vertex than inverse().
constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
  mat3 linear = mat3(iModel);
  vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 normal = normalize(linear * (aNormal / max(squaredScale, vec3(1e-12))));
  vec3 lit = uAmbient + uLightColor * max(dot(normal, uToLight), 0.0);
  vColor = vec4(iColor.rgb * lit + iEmission.rgb, iColor.a);
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

uint64_t GroupKey(const engine::MeshInstance& instance) {
  return (static_cast<uint64_t>(instance.mesh) << 32) | instance.materialKey;
}

// The six planes of the view volume (a point p is inside when dot(plane.xyz, p) + plane.w >= 0
// for all), read off the rows of the view-projection matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection) {
  const glm::mat4 rows = glm::transpose(viewProjection);
  return {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
          rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

// Conservative: a box that straddles a corner of the view volume may be kept though unseen.
bool OutsideView(const std::array<glm::vec4, 6>& planes, const engine::MeshBounds& bounds) {
  for (const glm::vec4& plane : planes) {
    const glm::vec3 normal(plane);
    const float reach = glm::dot(glm::abs(normal), bounds.extents);
    if (glm::dot(normal, bounds.center) + plane.w < -reach) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
  std::unique_ptr<Renderer> renderer(new Renderer());
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

bool Renderer::Init(std::string& error) {
  if (!CheckGlDriver(error)) return false;
  program_ = CompileProgram("mesh", VERTEX_SHADER, FRAGMENT_SHADER, error);
  if (program_ == 0) return false;
  viewProjectionLocation_ = glGetUniformLocation(program_, "uViewProjection");
  toLightLocation_ = glGetUniformLocation(program_, "uToLight");
  lightColorLocation_ = glGetUniformLocation(program_, "uLightColor");
  ambientLocation_ = glGetUniformLocation(program_, "uAmbient");

  glGenBuffers(1, &instanceBuffer_);
  for (int kind = 0; kind < engine::MESH_KIND_COUNT; ++kind) {
    const MeshData data = BuildMesh(static_cast<engine::MeshKind>(kind));
    GpuMesh& mesh = meshes_[kind];
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(POSITION_ATTRIBUTE);
    glVertexAttribPointer(POSITION_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(NORMAL_ATTRIBUTE);
    glVertexAttribPointer(NORMAL_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    for (GLuint attribute = MODEL_ATTRIBUTE; attribute <= EMISSION_ATTRIBUTE; ++attribute) {
      glEnableVertexAttribArray(attribute);
      glVertexAttribDivisor(attribute, 1);
    }
  }
  glBindVertexArray(0);
  return true;
}

Renderer::~Renderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteProgram(program_);
}

void Renderer::UploadInstances(const engine::RenderFrame& frame, const glm::mat4& viewProjection) {
  const auto& instances = frame.instances;
  const std::array<glm::vec4, 6> planes = FrustumPlanes(viewProjection);
  order_.clear();
  for (uint32_t i = 0; i < instances.size(); ++i) {
    const engine::MeshInstance& instance = instances[i];
    const bool known = static_cast<int>(instance.mesh) < engine::MESH_KIND_COUNT;
    ENGINE_ASSERT(known, "mesh instance with an unknown MeshKind");
    if (!known) continue;
    // Off-screen instances cost a software rasteriser (and a phone's vertex stage) as much as
    // visible ones; the path runs far beyond the view.
    if (OutsideView(planes, engine::MeshWorldBounds(instance.mesh, instance.model))) {
      ++stats_.culled;
      continue;
    }
    order_.push_back({GroupKey(instance), i});
  }
  std::sort(order_.begin(), order_.end(), [](const SortEntry& a, const SortEntry& b) {
    return a.group != b.group ? a.group < b.group : a.index < b.index;
  });
  staging_.clear();
  for (const SortEntry& entry : order_) {
    const engine::MeshInstance& instance = instances[entry.index];
    staging_.push_back({instance.model, instance.color, instance.emission});
  }
  if (staging_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (staging_.size() > instanceCapacity_) instanceCapacity_ = std::max(staging_.size(), 2 * instanceCapacity_);
  // Orphaning: a fresh store each frame, so the driver never waits for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(InstanceData)), staging_.data());
}

// ES 3.0 has no base instance, so a group's instances are reached by pointing the instance
// attributes at its first record.
void Renderer::BindInstances(size_t firstInstance) const {
  const size_t base = firstInstance * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr auto STRIDE = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(
        MODEL_ATTRIBUTE + column, 4, GL_FLOAT, GL_FALSE, STRIDE,
        reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(COLOR_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, STRIDE,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(EMISSION_ATTRIBUTE, 4, GL_FLOAT, GL_FALSE, STRIDE,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, emission)));
}

void Renderer::DrawScene(const engine::RenderFrame& frame, glm::ivec2 drawableSize) {
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  const glm::vec4& clear = frame.camera.clearColor;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (drawableSize.x <= 0 || drawableSize.y <= 0) return;
  const float aspect = static_cast<float>(drawableSize.x) / static_cast<float>(drawableSize.y);
  const glm::mat4 viewProjection = engine::CameraViewProjection(frame.camera, aspect);
  UploadInstances(frame, viewProjection);
  if (order_.empty()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glUseProgram(program_);

  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const float lightLength = glm::length(frame.light.direction);
  const glm::vec3 toLight = lightLength > 0.0f ? -frame.light.direction / lightLength : glm::vec3(0.0f);
  glUniform3fv(toLightLocation_, 1, glm::value_ptr(toLight));
  const glm::vec3 lightColor = frame.light.color * frame.light.intensity;
  glUniform3fv(lightColorLocation_, 1, glm::value_ptr(lightColor));
  glUniform3fv(ambientLocation_, 1, glm::value_ptr(frame.ambient));

  for (size_t first = 0; first < order_.size();) {
    size_t end = first + 1;
    while (end < order_.size() && order_[end].group == order_[first].group) ++end;
    const GpuMesh& mesh = meshes_[static_cast<size_t>(frame.instances[order_[first].index].mesh)];
    glBindVertexArray(mesh.vertexArray);
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(end - first));
    ++stats_.drawCalls;
    first = end;
  }
  stats_.instances = static_cast<int>(order_.size());
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace platform
