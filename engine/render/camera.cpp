// The camera and the light make themselves known to the frame's gather while enabled.
#include "engine/render/camera.h"

#include "engine/render/scene_drawables.h"

namespace engine {

void Camera::OnEnable() { SceneDrawables::Add(*this); }
void Camera::OnDisable() { SceneDrawables::Remove(*this); }

void Light::OnEnable() { SceneDrawables::Add(*this); }
void Light::OnDisable() { SceneDrawables::Remove(*this); }

}  // namespace engine
