// The look of the screens of "Main" in one place: colours, sizes, type and motion, in reference
// pixels of the 720 x 1280 portrait canvas (origin at the centre, y up).
//
// The language: dark opaque cards with rounded corners over the game; buttons are pills or circles,
// the main action of a screen in the path's theme colour (ThemeAccent), the modes in colours of
// their own, the rest dark. Ink contrasts its fill: dark ink on every coloured fill (each theme
// colour included, so the theme can never make a label unreadable), white ink on dark fills, and
// white labels with a dark outline wherever they lie over the game.
#pragma once

#include "engine/core/math.h"
#include "game/scenes/main_scene_values.h"

namespace quintara::scene::look {

// [SECTION] palette
inline const engine::Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};         // on dark fills and over the game
inline const engine::Color TEXT_DIM{0.78f, 0.81f, 0.90f, 1.0f};  // captions, second lines
inline const engine::Color INK{0.07f, 0.08f, 0.14f, 1.0f};       // labels and icons on coloured fills
inline const engine::Color OUTLINE{0.03f, 0.04f, 0.08f, 0.9f};   // around labels over the game
inline const engine::Color CARD{0.11f, 0.12f, 0.20f, 1.0f};
inline const engine::Color BUTTON{0.21f, 0.23f, 0.34f, 1.0f};  // dark buttons, on cards and over the game
inline const engine::Color LIGHT_BUTTON{0.95f, 0.95f, 0.98f, 1.0f};
inline const engine::Color ICON{1.0f, 1.0f, 1.0f, 1.0f};
// The theme colour the accent starts with, before the path's first change: the bridges' own.
inline const engine::Color ACCENT = BRIDGE_COLOR;
inline const engine::Color SIMPLE{0.36f, 0.82f, 0.52f, 1.0f};
inline const engine::Color NORMAL{0.33f, 0.66f, 0.98f, 1.0f};
inline const engine::Color ENDLESS{0.66f, 0.52f, 1.0f, 1.0f};
inline const engine::Color SWITCH_ON{0.36f, 0.82f, 0.52f, 1.0f};  // a setting that is on
inline const engine::Color COUNTDOWN_RING{0.21f, 0.23f, 0.34f, 1.0f};
inline const engine::Color SUNBURST{1.0f, 0.84f, 0.36f, 0.7f};
// A price the wallet does not cover: a muted face with the amount in a warning red.
inline const engine::Color SHORT_BUTTON{0.30f, 0.32f, 0.44f, 1.0f};
inline const engine::Color SHORT_TEXT{1.0f, 0.50f, 0.50f, 1.0f};
// A timer that counts down (the daily reward before it is due): dark and quiet beside the due one.
inline const engine::Color COUNTING{0.21f, 0.23f, 0.34f, 1.0f};
inline const engine::Color NEW_BEST{1.0f, 0.84f, 0.36f, 1.0f};
inline const engine::Color COUNT_IN_RING_COLOR{0.11f, 0.12f, 0.20f, 0.72f};
// Behind a panel that opens over a menu, so the menu's labels never compete with it.
inline const engine::Color DIM{0.02f, 0.03f, 0.07f, 0.78f};
// Catches the taps around a panel without drawing anything.
inline const engine::Color BLOCKER{0.0f, 0.0f, 0.0f, 0.0f};

// [SECTION] type: a few sizes, each for one level of the hierarchy
inline constexpr float OUTLINE_WIDTH = 3.0f;
inline constexpr float TITLE_SIZE = 112.0f;  // the game's name
inline constexpr float SCORE_SIZE = 128.0f;
inline constexpr float COUNTDOWN_SIZE = 104.0f;
inline constexpr float COUNT_IN_SIZE = 150.0f;
inline constexpr float COUNT_IN_RING = 240.0f;
inline constexpr float REWARD_SIZE = 96.0f;
inline constexpr float HEADING_SIZE = 54.0f;  // a card's title
inline constexpr float BUTTON_TEXT_SIZE = 42.0f;
inline constexpr float HEADER_TEXT_SIZE = 38.0f;
inline constexpr float BODY_SIZE = 32.0f;
inline constexpr float CAPTION_SIZE = 28.0f;  // over a figure
inline constexpr float CAPTION_BOX = 54.0f;
// Heights of the boxes of a line of each, room for larger text (game/ui/caption.h) and for the
// Chinese font's taller lines.
inline constexpr float HEADING_BOX = 90.0f;
inline constexpr float BODY_BOX = 60.0f;

// [SECTION] sizes
inline constexpr float MARGIN = 32.0f;  // from the canvas edges
inline constexpr float HEADER_HEIGHT = 280.0f;
inline constexpr float HEADER_ROW = 64.0f;
inline constexpr float HEADER_CLEAR = 112.0f;  // the top strip a panel's dim leaves clear: the header's row
// A finger's target: 48 dp on a 360 dp wide phone, whose 720 reference pixels make 96. No button is
// smaller, in either direction.
inline constexpr float TOUCH_TARGET = 96.0f;
inline constexpr float ROUND_BUTTON = 112.0f;  // icon buttons, drawn as circles
inline constexpr float CLOSE_BUTTON = TOUCH_TARGET;
inline constexpr float ICON_SHARE = 0.56f;  // an icon's size on a round button, of its diameter
inline constexpr float ICON_SIZE = 60.0f;   // an icon beside a label
inline constexpr float WIDE_BUTTON_WIDTH = 520.0f;
inline constexpr float WIDE_BUTTON_HEIGHT = 110.0f;
inline constexpr float CARD_RADIUS = 44.0f;
// The start menu's icon row, with the gift timer under it, keeps clear of the banner that the
// publisher's SDK lays along the bottom of the screen.
inline constexpr float BANNER_HEIGHT = 100.0f;  // a phone banner's height on the 1280-high canvas
inline constexpr float BOTTOM_ROW_Y = 212.0f;   // centre of the row, from the bottom
// The endless button, the daily reward and the icon row keep a clear gap of about 16 window pixels
// between them on a 405 x 720 phone (29 reference pixels); the title stays clear of the gear.
inline constexpr float DAILY_REWARD_Y = 345.0f;  // centre of the daily reward button, from the bottom
inline constexpr float MODES_Y = -20.0f;         // centre of the mode buttons' block, from the middle
inline constexpr float MODES_STEP = 126.0f;      // between the mode buttons' centres
inline constexpr float TITLE_Y = 330.0f;         // centre of the title block, from the middle
inline constexpr float BOTTOM_ROW_GAP = 132.0f;
inline constexpr float DAILY_REWARD_WIDTH = 420.0f;  // room for its calendar and "CLAIM REWARD!"
inline constexpr float PRESSED_SCALE = 0.94f;        // a button under the finger
inline constexpr float GEAR_BUTTON = 96.0f;          // the settings button, under the gem counter

// [SECTION] animations (seconds; scales relative to 1)
inline constexpr float SCORE_PUNCH_SECONDS = 0.25f;
inline constexpr float SCORE_PUNCH = 1.22f;
inline constexpr float GEM_POP_SECONDS = 0.22f;
inline constexpr float GEM_POP = 1.3f;
inline constexpr float PULSE_SECONDS = 1.2f;  // real seconds: a menu's breath goes on in a stopped game
inline constexpr float PULSE = 0.06f;
inline constexpr float APPEAR_SECONDS = 0.25f;  // a panel fading in
inline constexpr float APPEAR_FROM = 0.9f;
// A panel that offers to spend takes this long to come in, and its buttons take no press until
// it has: what a finger taps as the panel comes up is not spent.
inline constexpr float ARM_SECONDS = 0.4f;
inline constexpr float CELEBRATE_SECONDS = 0.6f;
inline constexpr float CELEBRATE_PUNCH = 1.3f;
inline constexpr float SUNBURST_TURN_SECONDS = 8.0f;  // one full turn

}  // namespace quintara::scene::look
