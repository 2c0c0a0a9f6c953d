// The camera and the light make themselves known to the frame's gather while enabled.
#include "engine/render/camera.h"

#include "engine/render/scene_drawables.h"

namespace engine {

void Camera::OnEnable() { SceneDrawables::Of(*this).cameras.Add(*this); }
void Camera::OnDisable() { SceneDrawables::Of(*this).cameras.Remove(*this); }

void Light::OnEnable() { SceneDrawables::Of(*this).lights.Add(*this); }
void Light::OnDisable() { SceneDrawables::Of(*this).lights.Remove(*this); }

}  // namespace engine
