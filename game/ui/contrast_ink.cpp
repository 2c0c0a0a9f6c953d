// Picking the ink from the picture's colour over what lies beneath it.
#include "game/ui/contrast_ink.h"

#include <algorithm>
#include <cmath>

namespace quintara {
namespace {

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const engine::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

float ContrastInk::Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a);
  const float lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void ContrastInk::Apply() {
  const engine::Image* picture = backdrop.Get();
  auto* label = Object().GetComponent<engine::Text>();
  if (picture == nullptr || label == nullptr) return;
  const float shown = std::clamp(picture->color.a, 0.0f, 1.0f);
  const engine::Color behind = beneath + (picture->color - beneath) * shown;
  const engine::Color& ink = Contrast(light, behind) > Contrast(dark, behind) ? light : dark;
  label->color = {ink.r, ink.g, ink.b, label->color.a};
}

}  // namespace quintara
