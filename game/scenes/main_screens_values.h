// The look of the screens of "Main" in one place: colours, sizes, type and texts, in reference
// pixels of the 720 x 1280 portrait canvas (origin at the centre, y up).
#pragma once

#include "engine/core/math.h"

namespace quintara::scene::look {

// [SECTION] palette (the mode colours follow the path's theme)
inline const engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color TEXT_DIM{0.86f, 0.88f, 0.95f, 1.0f};
inline const engine::Color OUTLINE{0.04f, 0.05f, 0.09f, 0.85f};
inline const engine::Color CARD{0.11f, 0.12f, 0.19f, 0.96f};
inline const engine::Color BUTTON{0.22f, 0.24f, 0.34f, 1.0f};
inline const engine::Color ICON{1.0f, 1.0f, 1.0f, 1.0f};
inline const engine::Color PRIMARY{1.0f, 0.55f, 0.20f, 1.0f};
inline const engine::Color SIMPLE{0.30f, 0.75f, 0.45f, 1.0f};
inline const engine::Color NORMAL{0.20f, 0.58f, 0.90f, 1.0f};
inline const engine::Color ENDLESS{0.55f, 0.38f, 0.95f, 1.0f};
inline const engine::Color GEM{1.0f, 0.35f, 0.65f, 1.0f};
inline const engine::Color COUNTDOWN_RING{0.22f, 0.24f, 0.34f, 1.0f};
inline const engine::Color SUNBURST{1.0f, 0.85f, 0.30f, 0.55f};
// Catches the taps around a panel without drawing anything.
inline const engine::Color BLOCKER{0.0f, 0.0f, 0.0f, 0.0f};

// [SECTION] type
inline constexpr float OUTLINE_WIDTH = 3.0f;
inline constexpr float TITLE_SIZE = 104.0f;
inline constexpr float SCORE_SIZE = 120.0f;
inline constexpr float COUNTDOWN_SIZE = 110.0f;
inline constexpr float REWARD_SIZE = 96.0f;
inline constexpr float HEADING_SIZE = 52.0f;
inline constexpr float BUTTON_TEXT_SIZE = 42.0f;
inline constexpr float HEADER_TEXT_SIZE = 36.0f;
inline constexpr float BODY_SIZE = 32.0f;

// [SECTION] sizes
inline constexpr float MARGIN = 32.0f;  // from the canvas edges
inline constexpr float HEADER_HEIGHT = 280.0f;
inline constexpr float HEADER_ROW = 64.0f;
inline constexpr float ROUND_BUTTON = 112.0f;  // icon buttons, drawn as circles
inline constexpr float ICON_SIZE = 64.0f;      // an icon on a round button
inline constexpr float WIDE_BUTTON_WIDTH = 460.0f;
inline constexpr float WIDE_BUTTON_HEIGHT = 110.0f;
inline constexpr float CARD_RADIUS = 44.0f;
inline constexpr float BOTTOM_ROW_Y = 170.0f;  // centre of the start menu's icon row, from the bottom
inline constexpr float BOTTOM_ROW_GAP = 132.0f;

// [SECTION] texts
inline constexpr const char* GAME_NAME = "QUINTARA";
inline constexpr const char* TAGLINE = "TAP TO SWING THE BRIDGES";
inline constexpr const char* CHOOSE_MODE = "CHOOSE A MODE";
inline constexpr const char* MODE_NAMES[3] = {"SIMPLE", "NORMAL", "ENDLESS"};
inline constexpr const char* BEST = "BEST";
inline constexpr const char* CONTINUE_TITLE = "CONTINUE?";
inline constexpr const char* WATCH_VIDEO = "WATCH VIDEO";
inline constexpr const char* NO_THANKS = "NO THANKS";
inline constexpr const char* TAP_TO_CONTINUE = "TAP TO CONTINUE";
inline constexpr const char* GAME_OVER = "GAME OVER";
inline constexpr const char* PLAY_AGAIN = "PLAY AGAIN";
inline constexpr const char* ENDLESS_TITLE = "ENDLESS MODE";
inline constexpr const char* ENDLESS_OFFER = "WATCH A VIDEO TO UNLOCK";
inline constexpr const char* UNLOCK = "UNLOCK";
inline constexpr const char* REWARD_TITLE = "REWARD";

// [SECTION] animations (game seconds; scales relative to 1)
inline constexpr float SCORE_PUNCH_SECONDS = 0.25f;
inline constexpr float SCORE_PUNCH = 0.22f;
inline constexpr float GEM_POP_SECONDS = 0.2f;
inline constexpr float GEM_POP = 0.25f;
inline constexpr float PULSE_SECONDS = 1.2f;
inline constexpr float PULSE = 0.06f;
inline constexpr float APPEAR_SECONDS = 0.25f;
inline constexpr float APPEAR_FROM = 0.6f;
inline constexpr float CELEBRATE_SECONDS = 0.6f;
inline constexpr float CELEBRATE_PUNCH = 0.3f;
inline constexpr float FADE_SECONDS = 0.3f;

}  // namespace quintara::scene::look
