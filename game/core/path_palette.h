// The path's colours: the theme gradient and the gems' colour for each kind of colour vision, and
// the shades the planes and bridges are drawn in for a theme colour and the ball on them. Shades
// keep the bridges, the planes and the ball apart by luminance alone, at least 3:1 each (the WCAG
// 2 level for graphical objects), also as each kind of colour vision sees them; the hue of the
// theme shows where that leaves room.
#pragma once

#include "engine/core/math.h"
#include "game/core/colour_vision.h"

namespace quintara {

struct VisionPalette {
  engine::Gradient theme;  // the path's colour over a run, as the game flow samples it
  engine::Color gem;       // gems stand apart from every theme colour
  engine::Color gemEmission;
};

// Typical vision has the game's own colours; the others have hues kept apart for that vision.
const VisionPalette& PaletteFor(ColourVision vision);

// What a surface of `color` and `emission` shows when lit from straight above, `topLight` being
// the light an upward face gets (ambient and direct).
engine::Color SeenFromAbove(const engine::Color& color, const engine::Color& emission, float topLight);

// As seen from above (sRGB), for a theme colour and the ball as it is seen.
struct PathShades {
  engine::Color plane;
  engine::Color bridge;
  engine::Color accent;  // the theme for the screens' main actions: dark ink on it reads at 4.5:1
};

inline constexpr float MIN_CONTRAST = 3.0f;

PathShades ShadePath(const engine::Color& theme, const engine::Color& ball);

}  // namespace quintara
