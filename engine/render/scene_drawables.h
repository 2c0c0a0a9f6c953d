// The world's enabled cameras, lights and mesh renderers, kept by those components as they are
// enabled and disabled, so a frame's gather reads them without searching the world. Coming and
// going costs the same however many there are (pooled segments go and come back every few
// frames, headless too); the creation order the gather reads them in is restored only when a
// frame is drawn after a change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;

// One kind of drawable. T has a `uint32_t drawableIndex_` this list keeps, and befriends it.
template <class T>
class DrawableList {
 public:
  void Add(T& component);
  void Remove(T& component);
  // In creation order (the object's, then the component's place on it): the order a search of the
  // world would find them in, so the first camera and light are the scene's and draws keep their order.
  const std::vector<T*>& InCreationOrder();
  bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    T* component;
    ObjectId object;
    uint32_t place;  // among its object's components
  };
  std::vector<Entry> entries_;
  std::vector<T*> ordered_;
  bool orderStale_ = false;
};

class SceneDrawables final : public WorldExtension {
 public:
  explicit SceneDrawables(World& /*world*/) {}

  DrawableList<Camera> cameras;
  DrawableList<Light> lights;
  DrawableList<MeshRenderer> renderers;

  // Called from the components' OnEnable and OnDisable only, which the world pairs, so no entry
  // outlives its component.
  static SceneDrawables& Of(const Component& component) { return component.GetWorld().Extension<SceneDrawables>(); }
};

}  // namespace engine
