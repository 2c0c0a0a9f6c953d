// The values an editor would have set on the character screen, in one place: the stage and its
// camera in world units, the carousel's overrides, and the screen's own layout in
// reference pixels of the 720 x 1280 portrait canvas (origin at the centre, y up). Colours, type
// and the standard sizes are those of every screen (main_screens_values.h).
#pragma once

#include "engine/core/math.h"

namespace quintara::scene::shop {

// [SECTION] stage: the row runs along x through the origin; the camera stands in front of it, a
// little above, and looks down at the centre, so that the copy pushed forward (+z, away from the
// camera) steps up onto the stage. The neighbours peek in at the sides.
inline const engine::Vec3 CAMERA_POSITION{0.0f, 2.6f, -16.0f};
inline const engine::Vec3 CAMERA_EULER{9.0f, 0.0f, 0.0f};
inline constexpr float CAMERA_FOV = 40.0f;
// On a phone taller than 9:16 the view grows in height, so the neighbours keep peeking in.
inline constexpr float CAMERA_MIN_ASPECT = 9.0f / 16.0f;
inline const engine::Vec3 LIGHT_EULER{35.0f, 25.0f, 0.0f};
inline const engine::Vec3 CAROUSEL_POSITION{0.0f, 0.0f, 0.0f};

// [SECTION] carousel: the balls are drawn larger than in the game, so that the one in the middle
// shows its details.
inline const engine::Vec3 CHARACTER_SCALE{1.6f};
// A locked character is drawn as a frosted silhouette lit from within: its shape and shading show,
// its colours do not, and it stands out from the dark sky whatever its own colour.
inline const engine::Color LOCK_COLOR{0.42f, 0.46f, 0.58f, 1.0f};
inline const engine::Color LOCK_GLOW{0.20f, 0.24f, 0.34f, 1.0f};

// Names of the buttons that scripted players (the bot, tests) look up and press.
namespace button {
inline constexpr const char* SELECT = "SelectBtn";
inline constexpr const char* UNLOCK = "UnlockBtn";
inline constexpr const char* LOCK = "LockBtn";
inline constexpr const char* WATCH_VIDEO = "WatchVideoBtn";  // on the video panel
inline constexpr const char* CLOSE = "CloseBtn";             // on the video and reward panels
inline constexpr const char* BACK = "BackBtn";               // back to the game, the choice as it was
}  // namespace button

// [SECTION] layout
inline constexpr float OFFER_FROM_BOTTOM = 120.0f;  // the offer block's bottom edge
inline constexpr float PRICE_SIZE = 56.0f;
// The burst of a purchase, behind the centred character.
inline constexpr float BURST_Y = 20.0f;
inline constexpr float BURST_SIZE = 520.0f;  // the reward's sunburst's: one picture at one size serves both
inline constexpr float BURST_SECONDS = 0.9f;
inline const engine::Color BURST_RING{1.0f, 0.84f, 0.36f, 0.55f};

}  // namespace quintara::scene::shop
