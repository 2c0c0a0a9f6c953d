// What the camera sees on a drawable of a given shape: the visible extents and the view-projection.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/render_frame.h"

namespace engine {

// How much taller than asked the view is on a drawable of `aspect` (width / height): on one
// narrower than the camera's minAspect the visible height grows, so the visible width stays that
// of a minAspect drawable; 1 on wider ones, or when minAspect is 0.
float ViewHeightScale(const RenderCamera& camera, float aspect);
// Half the visible width and height of an orthographic camera, in world units.
glm::vec2 OrthographicHalfExtents(const RenderCamera& camera, float aspect);
// Left-handed view-projection with GL's clip depth -1..1, for either projection.
glm::mat4 CameraViewProjection(const RenderCamera& camera, float aspect);

}  // namespace engine
