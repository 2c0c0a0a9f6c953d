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
// On a phone taller than 9:16 the view grows in height, so the neighbours keep peeking in at the
// sides.
inline constexpr float CAMERA_MIN_ASPECT = 9.0f / 16.0f;
inline const engine::Vec3 LIGHT_EULER{35.0f, 25.0f, 0.0f};
inline const engine::Vec3 CAROUSEL_POSITION{0.0f, 0.0f, 0.0f};

// [SECTION] carousel: the balls are drawn larger than in the game, so that the one in the middle
// shows its details, while its neighbours stay in view at either side.
inline const engine::Vec3 CHARACTER_SCALE{1.6f};

// Names of the buttons that scripted players (the bot, tests) look up and press.
namespace button {
inline constexpr const char* SELECT = "SelectBtn";
inline constexpr const char* UNLOCK = "UnlockBtn";
inline constexpr const char* LOCK = "LockBtn";
inline constexpr const char* CLOSE = "CloseBtn";  // of the video panel
}  // namespace button

namespace look {

// [SECTION] palette
inline const engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color TEXT_DIM{0.86f, 0.88f, 0.95f, 1.0f};
inline const engine::Color OUTLINE{0.04f, 0.05f, 0.09f, 0.85f};
inline const engine::Color ICON{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color GEM_ICON{1.0f, 0.35f, 0.65f, 1.0f};
inline const engine::Color PRIMARY{1.0f, 0.55f, 0.20f, 1.0f};
inline const engine::Color GEM{1.0f, 0.35f, 0.65f, 1.0f};
inline const engine::Color LOCKED_BUTTON{0.22f, 0.24f, 0.34f, 1.0f};
inline const engine::Color CARD{0.11f, 0.12f, 0.19f, 0.96f};
// Catches the taps around a panel without drawing anything.
inline const engine::Color BLOCKER{0.0f, 0.0f, 0.0f, 0.0f};

// [SECTION] type
inline constexpr float OUTLINE_WIDTH = 3.0f;
inline constexpr float HEADING_SIZE = 52.0f;
inline constexpr float PRICE_SIZE = 56.0f;
inline constexpr float BUTTON_TEXT_SIZE = 42.0f;
inline constexpr float HEADER_TEXT_SIZE = 36.0f;
inline constexpr float BODY_SIZE = 32.0f;

// [SECTION] sizes
inline constexpr float MARGIN = 32.0f;
inline constexpr float HEADER_ROW = 64.0f;
inline constexpr float TITLE_FROM_TOP = 120.0f;
inline constexpr float OFFER_FROM_BOTTOM = 120.0f;  // the offer block's bottom edge
inline constexpr float ICON_SIZE = 64.0f;
inline constexpr float WIDE_BUTTON_WIDTH = 460.0f;
inline constexpr float WIDE_BUTTON_HEIGHT = 110.0f;
inline constexpr float CARD_RADIUS = 44.0f;

// [SECTION] texts
inline constexpr const char* TITLE = "CHARACTERS";
inline constexpr const char* SWIPE_HINT = "SWIPE TO BROWSE";
inline constexpr const char* SELECT = "SELECT";
inline constexpr const char* UNLOCK = "UNLOCK";
inline constexpr const char* GET_GEMS = "GET GEMS";
inline constexpr const char* VIDEO_TITLE = "FREE GEMS";
inline constexpr const char* VIDEO_OFFER = "WATCH A VIDEO FOR 100 GEMS";

}  // namespace look

}  // namespace quintara::scene::shop
