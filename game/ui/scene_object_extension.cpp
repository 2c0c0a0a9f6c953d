// Transform, anchored-position, animator and click shorthands.
#include "game/ui/scene_object_extension.h"

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace quintara {
namespace {

// Writes transforms and anchored positions, restarts animators and attaches click handlers on the
// scene objects passed in, keeping no state between calls. RectToSet and ButtonOf log when the
// component is absent and return null, and the setters and both OnClick forms then leave the
// object as it was. Reading an anchored position takes another path, with no log and a zero
// result. PlayAll goes parent first and stops at an inactive object, so nothing below that object
// is restarted either.
void PlayAll(engine::GameObject& object, std::string_view statename) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components()) {
    if (auto* animator = engine::ComponentCast<engine::Animator>(component.get())) {
      animator->Play(statename);
      animator->Evaluate();
    }
  }
  for (engine::GameObject* child : object.transform.Children()) PlayAll(*child, statename);
}

engine::RectTransform* RectToSet(engine::GameObject& object) {
  auto* rect = object.GetComponent<engine::RectTransform>();
  ENGINE_CHECK_OR_RETURN(rect != nullptr, nullptr, "\"{}\" has no RectTransform; its anchored position is not set",
                         object.Name());
  return rect;
}

engine::Button* ButtonOf(engine::GameObject& go) {
  engine::Button* button = go.GetComponent<engine::Button>();
  ENGINE_CHECK_OR_RETURN(button != nullptr, nullptr, "\"{}\" has no Button; click handler not added", go.Name());
  return button;
}

}  // namespace

void SceneObjectExtension::Reset(engine::GameObject& sceneObject) {
  // The three change flags are left at their default of true, so position, rotation and scale are
  // all overwritten.
  SetSceneObjectTransform(sceneObject, engine::Vec3(0.0f), engine::EulerToQuat(engine::Vec3(0.0f)), engine::Vec3(1.0f));
}

void SceneObjectExtension::SetSceneObjectTransform(engine::GameObject& sceneObject, const engine::Vec3& _pos,
                                                   const engine::Quat& _rot, const engine::Vec3& _local, bool changePos,
                                                   bool changeRot, bool changeLocal) {
  engine::Transform& t = sceneObject.transform;
  // Each flag guards its own part: with changePos false, _pos is ignored and the object stays
  // where it is.
  if (changePos) t.SetLocalPosition(_pos);
  if (changeRot) t.SetLocalRotation(_rot);
  if (changeLocal) t.SetLocalScale(_local);
}

void SceneObjectExtension::SetSceneObjectPosition(engine::GameObject& sceneObject, const engine::Vec3& _pos) {
  sceneObject.transform.SetLocalPosition(_pos);
}

void SceneObjectExtension::SetSceneObjectRotation(engine::GameObject& sceneObject, const engine::Quat& _rot) {
  // World rotation, unlike the local one set by SetSceneObjectTransform. Under a parent turned 90
  // degrees, an identity _rot here leaves the object unturned in the world, while there it would
  // leave it turned 90 degrees with its parent.
  sceneObject.transform.SetRotation(_rot);
}

void SceneObjectExtension::SetSceneObjectScale(engine::GameObject& sceneObject, const engine::Vec3& _scale) {
  sceneObject.transform.SetLocalScale(_scale);
}

engine::Vec2 SceneObjectExtension::GetAnchoredPosition(const engine::GameObject& sceneObject) {
  const auto* rect = sceneObject.GetComponent<engine::RectTransform>();
  // A rect that really stands at (0, 0) gives the same answer as a missing one, so this cannot
  // serve as a test for a RectTransform.
  return rect != nullptr ? rect->anchoredPosition : engine::Vec2(0.0f);
}

engine::Vec3 SceneObjectExtension::GetAnchorPosition3D(const engine::GameObject& sceneObject) {
  // The z is a constant, not read from the rect: after setting (10, 20, 5) this returns (10, 20,
  // 0).
  return {GetAnchoredPosition(sceneObject), 0.0f};
}

void SceneObjectExtension::SetAnchoredPosition(engine::GameObject& sceneObject, engine::Vec2 vector2) {
  if (engine::RectTransform* rect = RectToSet(sceneObject)) rect->anchoredPosition = vector2;
}

void SceneObjectExtension::SetAnchoredPosition(engine::GameObject& sceneObject, const engine::Vec3& vector3) {
  if (engine::RectTransform* rect = RectToSet(sceneObject)) rect->SetAnchoredPosition3D(vector3);
}

engine::GameObject& SceneObjectExtension::PlayerAnimator(engine::GameObject& thiz, std::string_view statename) {
  PlayAll(thiz, statename);
  return thiz;
}

void SceneObjectExtension::OnClick(engine::GameObject& _go, std::function<void()> _callback) {
  if (engine::Button* button = ButtonOf(_go))
    button->onClick.AddListener([callback = std::move(_callback)] {
      // Calling an empty std::function throws std::bad_function_call; with this test a click
      // without a callback does nothing.
      if (callback) callback();
    });
}

void SceneObjectExtension::OnClick(engine::GameObject& _go, std::function<void(engine::GameObject&)> _callback) {
  engine::Button* button = ButtonOf(_go);
  if (button == nullptr) return;
  // The button is on `_go`, so the object is there whenever its click runs.
  button->onClick.AddListener([go = engine::ObjectRef(&_go), callback = std::move(_callback)] {
    if (callback && go) callback(*go);
  });
}

}  // namespace quintara
