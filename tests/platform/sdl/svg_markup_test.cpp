// The markup rewrites by tables of markup in and out.
#include "platform/sdl/svg_markup.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SvgMarkup, StretchedSvgSizesTheRootAndKeepsEverythingElse) {
  struct Case {
    const char* in;
    const char* out;  // "" when the picture cannot be stretched
  };
  const Case cases[] = {
      {R"x(<svg viewBox="0 0 10 10" width="10" height="10"><rect width="10" height="10"/></svg>)x",
       R"x(<svg viewBox="0 0 10 10" width="30" height="20" preserveAspectRatio="none"><rect width="10" height="10"/></svg>)x"},
      // No viewBox: made from the plain size, in pixels or bare.
      {R"x(<?xml version="1.0"?><svg xmlns='http://www.w3.org/2000/svg' width='64px' height="32">)x",
       R"x(<?xml version="1.0"?><svg xmlns='http://www.w3.org/2000/svg' viewBox="0 0 64 32" width="30" height="20" preserveAspectRatio="none">)x"},
      // A kept aspect asked for by the picture gives way: the UI asked for a stretch.
      {R"x(<svg viewBox="0 0 1 1" preserveAspectRatio="xMidYMid meet"/>)x",
       R"x(<svg viewBox="0 0 1 1" width="30" height="20" preserveAspectRatio="none"/>)x"},
      {R"x(<svg width="50%" height="10"></svg>)x", ""},  // a size in other units: no viewBox to make
      {R"x(<svg><circle r="3"/></svg>)x", ""},
      {R"x(<svgx viewBox="0 0 1 1"/>)x", ""},
      {R"x(<svg viewBox="0 0 1 1)x", ""},  // cut short
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StretchedSvg(c.in, {30, 20}), c.out) << c.in;
}

TEST(SvgMarkup, BoundingBoxGradientFractionsBecomePercentages) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"x(<linearGradient id="a" x1="0" y1="0" x2="1" y2="0.5">)x",
       R"x(<linearGradient id="a" x1="0%" y1="0%" x2="100%" y2="50%">)x"},
      {R"x(<radialGradient id='b' cx='0.5' cy='0.25' r='0.5' fx='0.5'/>)x",
       R"x(<radialGradient id='b' cx='50%' cy='25%' r='50%' fx='50%'/>)x"},
      // User space means pixels, percentages are already right, and other attributes are kept.
      {R"x(<linearGradient gradientUnits="userSpaceOnUse" x2="64">)x",
       R"x(<linearGradient gradientUnits="userSpaceOnUse" x2="64">)x"},
      {R"x(<linearGradient x2="100%" gradientTransform="rotate(90)">)x",
       R"x(<linearGradient x2="100%" gradientTransform="rotate(90)">)x"},
      // Every gradient, among the rest of the picture.
      {R"x(<svg><linearGradient x2="1"/><rect x="1"/><linearGradient x2=".5"/></svg>)x",
       R"x(<svg><linearGradient x2="100%"/><rect x="1"/><linearGradient x2="50%"/></svg>)x"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithGradientPercentages(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace platform
