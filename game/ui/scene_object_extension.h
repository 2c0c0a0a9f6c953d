// Shorthands over scene objects: fetch-or-add a component, set or reset a transform, read and write
// the anchored position of a UI rect, restart animations, attach click handlers, show and hide.
// A transform is always reached through its object here, so every operation takes the object.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/check.h"
#include "engine/core/world.h"

namespace quintara {

class SceneObjectExtension final {
 public:
  SceneObjectExtension() = delete;

  // The T on `thiz`; one is added when there is none.
  template <class T>
  static T& Get(engine::GameObject& thiz) {
    if (T* found = thiz.GetComponent<T>()) return *found;
    return thiz.AddComponent<T>();
  }
  // Get<T> on child number `childIdx`; an index outside the children logs and gives null.
  template <class T>
  static T* Get(engine::GameObject& thiz, int childIdx) {
    ENGINE_CHECK_OR_RETURN(childIdx >= 0 && childIdx < thiz.transform.ChildCount(), nullptr,
                           "\"{}\" has no child {} ({} children); no component fetched", thiz.Name(), childIdx,
                           thiz.transform.ChildCount());
    return &Get<T>(*thiz.transform.Child(childIdx));
  }
  // The first T on `_trans` or its active descendants, depth first; null when there is none.
  template <class T>
  static T* GetChild(const engine::GameObject& _trans) {
    if (!_trans.ActiveInHierarchy() && !_trans.IsTemplate()) return nullptr;
    if (T* found = _trans.GetComponent<T>()) return found;
    for (engine::GameObject* child : _trans.transform.Children()) {
      if (T* found = GetChild<T>(*child)) return found;
    }
    return nullptr;
  }

  // Local position 0, no local rotation, local scale 1.
  static void Reset(engine::GameObject& sceneObject);
  static void SetSceneObjectTransform(engine::GameObject& sceneObject, const engine::Vec3& _pos,
                                      const engine::Quat& _rot, const engine::Vec3& _local, bool changePos = true,
                                      bool changeRot = true, bool changeLocal = true);
  static void SetSceneObjectPosition(engine::GameObject& sceneObject, const engine::Vec3& _pos);  // local
  static void SetSceneObjectRotation(engine::GameObject& sceneObject, const engine::Quat& _rot);  // world
  static void SetSceneObjectScale(engine::GameObject& sceneObject, const engine::Vec3& _scale);   // local

  // The anchored position of the object's RectTransform; (0, 0) when it has none.
  static engine::Vec2 GetAnchoredPosition(const engine::GameObject& sceneObject);
  static engine::Vec2 GetAnchorPosition(const engine::GameObject& sceneObject) {
    return GetAnchoredPosition(sceneObject);
  }
  static engine::Vec3 GetAnchorPosition3D(const engine::GameObject& sceneObject);
  // Without a RectTransform: one error line, nothing changed.
  static void SetAnchoredPosition(engine::GameObject& sceneObject, engine::Vec2 vector2);
  static void SetAnchoredPosition(engine::GameObject& sceneObject, const engine::Vec3& vector3);
  static void SetAnchorPosition(engine::GameObject& sceneObject, engine::Vec2 vector2) {
    SetAnchoredPosition(sceneObject, vector2);
  }
  static void SetAnchorPosition3D(engine::GameObject& sceneObject, const engine::Vec3& vector3) {
    SetAnchoredPosition(sceneObject, vector3);
  }

  // Every animator on `thiz` and its active descendants plays `statename` from its start, its
  // first pose applied at once so it shows in this frame.
  static engine::GameObject& PlayerAnimator(engine::GameObject& thiz, std::string_view statename);

  // Adds a click listener to the object's button (never removed here: each call adds one more).
  // An object without a button logs and gets none.
  static void OnClick(engine::GameObject& _go, std::function<void()> _callback);
  static void OnClick(engine::GameObject& _go, std::function<void(engine::GameObject&)> _callback);

  static void Show(engine::GameObject& _go) {
    if (!_go.ActiveSelf()) _go.SetActive(true);
  }
  static void Hide(engine::GameObject& _go) {
    if (_go.ActiveSelf()) _go.SetActive(false);
  }
};

}  // namespace quintara
