// Rewrites of a vector picture's markup before SDL2_image rasterises it: stretching it over a
// given pixel size, and gradient coordinates in the form its rasteriser reads right. Plain text
// in, plain text out: no file, no library.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace platform {

// The markup with its root element sized to `size` pixels and told to stretch (no kept aspect),
// so the rasteriser fills exactly that size. A root with no viewBox gets one from its own width
// and height. Empty when the root has neither a viewBox nor a plain width and height to make one
// from, or no root is found: such a picture has no size to stretch.
std::string StretchedSvg(std::string_view markup, glm::ivec2 size);

// Gradients in bounding-box units with unitless coordinates ("x2="1"", "r="0.5"") written as
// percentages: the rasteriser reads a bare number there as pixels, so a gradient across a whole
// shape would end after its first pixel. Everything else is kept as it is.
std::string WithGradientPercentages(std::string_view markup);

}  // namespace platform
