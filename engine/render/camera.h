// The scene's camera: projection and clear colour; it looks along its object's +z.
#pragma once

#include "engine/core/component.h"
#include "engine/render/render_frame.h"

namespace engine {

template <class T>
class DrawableList;

class Camera final : public ComponentOf<Camera> {
 public:
  Projection projection = Projection::Perspective;
  float fovDegrees = 60.0f;
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  float orthoSize = 5.0f;  // half of the visible height in world units
  // The narrowest shape (width / height) whose visible width the view keeps: on a narrower
  // drawable (a phone taller than this) the view grows in height instead of losing width; wider
  // ones see orthoSize and fovDegrees as set. 0 keeps the height on every shape.
  float minAspect = 0.0f;
  Color clearColor{0.1f, 0.1f, 0.15f, 1.0f};

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawableList<Camera>;
  uint32_t drawableIndex_ = UINT32_MAX;
};

// The directional light of the scene; it shines along its object's +z.
class Light final : public ComponentOf<Light> {
 public:
  Vec3 color{1.0f};
  float intensity = 1.0f;
  Vec3 ambient{0.35f};

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class DrawableList<Light>;
  uint32_t drawableIndex_ = UINT32_MAX;
};

}  // namespace engine
