// Mesh renderers: shared materials and per-object copies.
#include "engine/render/mesh_renderer.h"

#include "engine/render/scene_drawables.h"

namespace engine {

// A renderer's material is either shared or its own, as ownCopy_ records; copying a renderer
// duplicates only an owned one. The copy starts unlisted, because drawableIndex_ keeps its default
// until OnEnable adds it.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other),
      mesh(other.mesh),
      size(other.size),
      material_(other.material_),
      ownCopy_(other.ownCopy_) {
  if (ownCopy_ && material_) material_ = std::make_shared<Material>(*material_);
}

void MeshRenderer::OnEnable() { SceneDrawables::Of(*this).renderers.Add(*this); }

void MeshRenderer::OnDisable() { SceneDrawables::Of(*this).renderers.Remove(*this); }

glm::mat4 MeshRenderer::ModelMatrix() const {
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  // Scaling the columns applies size before the object's own transform: with size.x 2, mesh x 0.5
  // lands where local x 1 does.
  m[0] *= size.x;
  m[1] *= size.y;
  m[2] *= size.z;
  return m;
}

Material& MeshRenderer::OwnMaterial() {
  if (!material_) {
    material_ = std::make_shared<Material>("Default");
  } else if (!ownCopy_) {
    material_ = std::make_shared<Material>(*material_);
  }
  // Later calls then return this same material instead of copying again.
  ownCopy_ = true;
  return *material_;
}

}  // namespace engine
