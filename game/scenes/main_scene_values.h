// The values an editor would have set on the main scene, in one place.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/math.h"

namespace quintara::scene {

// Path generation and the swing of the bridges.
inline constexpr int INITIAL_PATH = 10;
inline constexpr int MIN_PATH_NUMBER = 2;
inline constexpr int MAX_PATH_NUMBER = 5;
inline constexpr float ROTATE_BRIDGE_TIME = 0.2f;
inline constexpr float GEM_FREQUENCY = 0.3f;

// The ball before the first run (each mode sets its own speed).
inline constexpr float BALL_SPEED = 9.0f;
inline constexpr float BALL_RADIUS = 0.5f;
inline const engine::Vec3 BALL_START{0.0f, 0.5f, 0.0f};

// Geometry of the pieces: planes are 4 long, their tops at height 0, so a ball centred at 0.5
// rests on them. A bridge across the way covers only its width of the path, leaving gaps the ball
// falls through; a corner is narrow across the way, so the ball entering it from the side is
// already near its centre line and keeps on the path it turns onto.
inline constexpr float PIECE_LENGTH = 4.0f;
inline constexpr float PIECE_HEIGHT = 0.5f;
inline constexpr float PLANE_WIDTH = 2.0f;
inline constexpr float BRIDGE_WIDTH = 1.4f;
inline constexpr float CORNER_WIDTH = 1.2f;

// Straight segments along +x, one letter a piece: P plane, A bridge that starts along the way,
// C bridge that starts across it, L the last plane. Every segment starts with a plane and ends with
// the last plane; bridges that start in different states are at least two planes apart, so a tap
// after leaving one swings the other into line before the ball arrives, even at the fastest mode
// and a time scale of 4. The first nine are the only ones the Simple mode uses; the last is never
// drawn (draws take the first length - 1).
inline constexpr std::array<std::string_view, 16> STRAIGHT_SEGMENTS = {
    "PPL",   "PAL",    "PCL",    "PAAL",    "PCPL",    "PAPAL",     "PCCL",     "PPAPL",
    "PCPCL", "PAPPCL", "PCPPAL", "PAAPPCL", "PCPPAAL", "PAPPCPPAL", "PCCPPAPL", "PAPPCCL"};
// Turn segments: a plane, the corner, then the pieces after it.
inline constexpr std::array<std::string_view, 2> TURN_SEGMENTS = {"PL", "PAL"};
// The segment the ball starts on: room to take in the view before the first bridge.
inline constexpr std::string_view FIRST_SEGMENT = "PPPL";

// Look: the theme gradient, the shared materials and the gem.
inline const engine::Color PLANE_COLOR{0.18f, 0.18f, 0.22f, 1.0f};
inline const engine::Color PLANE_EMISSION{0.18f, 0.35f, 0.45f, 1.0f};
inline const engine::Color BRIDGE_COLOR{0.95f, 0.55f, 0.25f, 1.0f};
inline const engine::Color BALL_COLOR{0.95f, 0.95f, 0.92f, 1.0f};
// The dark rim around the ball, whatever its character: it keeps a ball clear of bridges of its
// own colour. Its disc is this much wider than the ball.
inline const engine::Color BALL_OUTLINE_COLOR{0.05f, 0.06f, 0.10f, 1.0f};
inline constexpr float BALL_OUTLINE_SCALE = 1.22f;
// Gems are hot pink in every theme, glowing a little, and larger than the gap they sit over, so
// they catch the eye on every plane; the theme keeps clear of their hue for the same reason.
inline const engine::Color GEM_COLOR{1.0f, 0.16f, 0.58f, 1.0f};
inline const engine::Color GEM_EMISSION{0.42f, 0.02f, 0.2f, 1.0f};
inline constexpr float GEM_SIZE = 1.0f;
inline constexpr float GEM_VOLUME_SIZE = 0.8f;
// The theme gradient and the gems' colour of each kind of colour vision: game/core/path_palette.

// The camera looks down the staircase of the path from behind and above.
inline const engine::Vec3 CAMERA_OFFSET{1.0f, 16.0f, 1.0f};
inline const engine::Vec3 CAMERA_EULER{55.0f, 45.0f, 0.0f};
inline constexpr float CAMERA_ORTHO_SIZE = 17.0f;
// The view is laid out for a 9:16 phone; a taller one sees more height, never less width, so the
// path ahead comes into view as early as on 9:16.
inline constexpr float CAMERA_MIN_ASPECT = 9.0f / 16.0f;
inline const engine::Color SKY_COLOR{0.08f, 0.09f, 0.14f, 1.0f};
inline const engine::Vec3 LIGHT_EULER{50.0f, 30.0f, 0.0f};

}  // namespace quintara::scene
