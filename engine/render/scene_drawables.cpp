// Keeping the drawables in creation order as they come and go.
#include "engine/render/scene_drawables.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// Where a component stands in creation order: ids grow as objects are made, and an object's
// components keep the order they were added in.
struct CreationPlace {
  ObjectId object;
  size_t component;
  bool operator<(const CreationPlace& other) const {
    return object != other.object ? object < other.object : component < other.component;
  }
};

CreationPlace PlaceOf(const Component& c) {
  const auto components = c.Object().Components();
  const auto at = std::find_if(components.begin(), components.end(), [&](const auto& own) { return own.get() == &c; });
  return {c.Object().Id(), static_cast<size_t>(at - components.begin())};
}

template <class T>
auto Position(std::vector<T*>& list, const T& c) {
  return std::lower_bound(list.begin(), list.end(), PlaceOf(c),
                          [](const T* entry, const CreationPlace& place) { return PlaceOf(*entry) < place; });
}

template <class T>
void Insert(std::vector<T*>& list, T& c) {
  list.insert(Position(list, c), &c);
}

template <class T>
void Erase(std::vector<T*>& list, const T& c) {
  if (const auto at = Position(list, c); at != list.end() && *at == &c) list.erase(at);
}

SceneDrawables& Of(const Component& c) { return c.GetWorld().Extension<SceneDrawables>(); }

}  // namespace

void SceneDrawables::Add(Camera& camera) { Insert(Of(camera).cameras_, camera); }
void SceneDrawables::Remove(Camera& camera) { Erase(Of(camera).cameras_, camera); }
void SceneDrawables::Add(Light& light) { Insert(Of(light).lights_, light); }
void SceneDrawables::Remove(Light& light) { Erase(Of(light).lights_, light); }
void SceneDrawables::Add(MeshRenderer& renderer) { Insert(Of(renderer).renderers_, renderer); }
void SceneDrawables::Remove(MeshRenderer& renderer) { Erase(Of(renderer).renderers_, renderer); }

}  // namespace engine
