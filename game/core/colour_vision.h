// Kinds of colour vision, and what a colour looks like to each: the simulation of Machado,
// Oliveira and Fernandes (2009) at full severity, with the relative luminance and contrast ratio of
// WCAG 2 that the path's and the HUD's colours are held to.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace quintara {

// Stored as its number.
enum class ColourVision : int32_t { Typical = 0, Deuteranopia = 1, Protanopia = 2, Tritanopia = 3 };

inline constexpr ColourVision COLOUR_VISIONS[] = {ColourVision::Typical, ColourVision::Deuteranopia,
                                                  ColourVision::Protanopia, ColourVision::Tritanopia};

// A colour (sRGB, 0..1) as someone with `vision` sees it; Typical leaves it as it is. Alpha is kept.
engine::Color SimulateVision(const engine::Color& color, ColourVision vision);

float ToLinear(float srgb);
float ToSrgb(float linear);
// WCAG 2 relative luminance of an sRGB colour (its alpha ignored).
float RelativeLuminance(const engine::Color& color);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
float ContrastRatio(float luminanceA, float luminanceB);
float ContrastRatio(const engine::Color& a, const engine::Color& b);

}  // namespace quintara
