// The camera's visible extents and view-projection.
#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Turns a camera and a drawable's shape into a view-projection. Both projections take their extra
// height from ViewHeightScale: with orthoSize 5, minAspect 0.6 and aspect 0.5 the factor is 1.2,
// so the half height is 6 and the half width 3, the same width as at aspect 0.6.
float ViewHeightScale(const RenderCamera& camera, float aspect) {
  // Written as a negation so that a NaN aspect also ends here, and zero never reaches the
  // division.
  if (camera.minAspect <= 0.0f || !(aspect > 0.0f)) return 1.0f;
  return std::max(1.0f, camera.minAspect / aspect);
}

glm::vec2 OrthographicHalfExtents(const RenderCamera& camera, float aspect) {
  const float halfHeight = camera.orthoSize * ViewHeightScale(camera, aspect);
  return {halfHeight * aspect, halfHeight};
}

glm::mat4 CameraViewProjection(const RenderCamera& camera, float aspect) {
  const glm::vec3 forward = camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up = camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::mat4 view = glm::lookAtLH(camera.position, camera.position + forward, up);
  glm::mat4 projection;
  if (camera.projection == Projection::Orthographic) {
    const glm::vec2 half = OrthographicHalfExtents(camera, aspect);
    projection = glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, camera.nearPlane, camera.farPlane);
  } else {
    // The vertical field of view widens by the same factor in its tangent, which keeps the
    // horizontal one.
    const float halfTan = std::tan(glm::radians(camera.fovDegrees) * 0.5f) * ViewHeightScale(camera, aspect);
    // At 60 degrees and a factor of 1.2, halfTan goes from 0.577 to 0.693, an angle of about 69.4
    // degrees.
    projection = glm::perspectiveLH_NO(2.0f * std::atan(halfTan), aspect, camera.nearPlane, camera.farPlane);
  }
  return projection * view;
}

}  // namespace engine
