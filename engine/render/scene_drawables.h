// The world's enabled cameras, lights and mesh renderers, kept by those components as they are
// enabled and disabled, in the order they were made, so a frame's gather reads them without
// searching the world.
#pragma once

#include <vector>

#include "engine/core/world.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;

class SceneDrawables final : public WorldExtension {
 public:
  explicit SceneDrawables(World& /*world*/) {}

  // Creation order (the object's, then the component's place on it) is the order a search of the
  // world would find them in: the first camera and light are the scene's, and draws keep their order.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }
  const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }

  // Called from the components' OnEnable and OnDisable only, which the world pairs, so no entry
  // outlives its component.
  static void Add(Camera& camera);
  static void Remove(Camera& camera);
  static void Add(Light& light);
  static void Remove(Light& light);
  static void Add(MeshRenderer& renderer);
  static void Remove(MeshRenderer& renderer);

 private:
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
};

}  // namespace engine
