// Draws one built-in mesh with a material; knows its world-space bounds, also headless.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh_bounds.h"

namespace engine {

template <class T>
class DrawableList;

class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  MeshKind mesh = MeshKind::Box;
  // Size of the mesh in the object's local units: objects keep a unit scale, so their children
  // (a ball rolling on a plane) are never sheared by a parent's non-uniform scale.
  Vec3 size{1.0f};

  const MaterialPtr& SharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material) {
    material_ = std::move(material);
    ownCopy_ = false;
  }
  // This renderer's own copy of its material, made on first use, so changes touch no other renderer.
  Material& OwnMaterial();

  glm::mat4 ModelMatrix() const;
  MeshBounds WorldBounds() const { return MeshWorldBounds(mesh, ModelMatrix()); }
  // Size of the world-space bounding box.
  Vec3 WorldSize() const { return WorldBounds().extents * 2.0f; }

  void OnEnable() override;
  void OnDisable() override;

  MeshRenderer() = default;
  // A copied renderer shares its original's material, or copies it when the original had its own.
  MeshRenderer(const MeshRenderer& other);

 private:
  friend class DrawableList<MeshRenderer>;
  MaterialPtr material_;
  bool ownCopy_ = false;
  uint32_t drawableIndex_ = UINT32_MAX;  // in the world's list of drawables while enabled
};

}  // namespace engine
