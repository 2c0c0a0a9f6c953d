// The values an editor would have set on the character screen, in one place: the stage and its
// camera in world units, the carousel's overrides, and the panel in reference pixels of the
// 720 x 1280 portrait canvas (origin at the centre, y up).
#pragma once

#include "engine/core/math.h"

namespace quintara::scene::shop {

// [SECTION] stage: the row runs along x through the origin; the camera stands in front of it, a
// little above, and looks down at the centre so that the copy pushed forward (+z, away from the
// camera) steps up onto the stage.
inline const engine::Vec3 CAMERA_POSITION{0.0f, 2.6f, -16.0f};
inline const engine::Vec3 CAMERA_EULER{9.0f, 0.0f, 0.0f};
inline constexpr float CAMERA_FOV = 40.0f;
inline const engine::Vec3 LIGHT_EULER{35.0f, 25.0f, 0.0f};
inline const engine::Vec3 CAROUSEL_POSITION{0.0f, 0.0f, 0.0f};

// [SECTION] carousel: the balls are drawn larger than in the game, so that the one in the middle
// shows its details, while its neighbours stay in view at either side.
inline const engine::Vec3 CHARACTER_SCALE{1.6f};

}  // namespace quintara::scene::shop
