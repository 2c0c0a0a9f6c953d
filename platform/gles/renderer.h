// The 3D pass: mesh instances of a frame drawn lit, one instanced draw per (mesh, material) group.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_frame.h"

namespace platform {

struct SceneStats {
  int drawCalls = 0;
  int instances = 0;  // drawn
  int culled = 0;     // outside the camera's view, not sent to the GPU
};

class Renderer {
 public:
  // Needs the window's GL context current. nullptr with `error` set when the driver gives less than
  // OpenGL ES 3.0 or the shader fails.
  static std::unique_ptr<Renderer> Create(std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the default framebuffer to the camera's colour and draws every mesh instance.
  void DrawScene(const engine::RenderFrame& frame, glm::ivec2 drawableSize);

  const SceneStats& Stats() const { return stats_; }

 private:
  // The layout of one instance in the streamed buffer (matches the shader's instance attributes).
  struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
  };
  struct SortEntry {
    uint64_t group;  // mesh and material key
    uint32_t index;  // into the frame's instances, keeps submission order within a group
  };
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };

  Renderer() = default;
  bool Init(std::string& error);
  // Sorts the instances in view into groups and streams them to the instance buffer.
  void UploadInstances(const engine::RenderFrame& frame, const glm::mat4& viewProjection);
  void BindInstances(size_t firstInstance) const;

  GLuint program_ = 0;
  GLint viewProjectionLocation_ = -1;
  GLint toLightLocation_ = -1;
  GLint lightColorLocation_ = -1;
  GLint ambientLocation_ = -1;
  std::array<GpuMesh, engine::MESH_KIND_COUNT> meshes_{};
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;  // instances the GPU buffer holds
  std::vector<SortEntry> order_;
  std::vector<InstanceData> staging_;
  SceneStats stats_;
};

}  // namespace platform
