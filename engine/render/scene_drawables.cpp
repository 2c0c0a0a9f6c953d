// Drawables listed in constant time as they come and go, put back in creation order for a frame.
#include "engine/render/scene_drawables.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

template <class T>
void DrawableList<T>::Add(T& component) {
  const auto own = component.Object().Components();
  const auto at = std::find_if(own.begin(), own.end(), [&](const auto& c) { return c.get() == &component; });
  component.drawableIndex_ = static_cast<uint32_t>(entries_.size());
  entries_.push_back({&component, component.Object().Id(), static_cast<uint32_t>(at - own.begin())});
  orderStale_ = true;
}

template <class T>
void DrawableList<T>::Remove(T& component) {
  const uint32_t index = component.drawableIndex_;
  if (index >= entries_.size() || entries_[index].component != &component) return;
  entries_[index] = entries_.back();
  entries_[index].component->drawableIndex_ = index;
  entries_.pop_back();
  component.drawableIndex_ = UINT32_MAX;
  orderStale_ = true;
}

template <class T>
const std::vector<T*>& DrawableList<T>::InCreationOrder() {
  if (!orderStale_) return ordered_;
  // Ids grow as objects are made, and an object's components keep the order they were added in.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a.object != b.object ? a.object < b.object : a.place < b.place;
  });
  ordered_.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    entries_[i].component->drawableIndex_ = i;
    ordered_.push_back(entries_[i].component);
  }
  orderStale_ = false;
  return ordered_;
}

template class DrawableList<Camera>;
template class DrawableList<Light>;
template class DrawableList<MeshRenderer>;

}  // namespace engine
