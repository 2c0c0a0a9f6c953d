// Picking the ink from the picture's colour over what lies beneath it.
#include "game/ui/contrast_ink.h"

#include <algorithm>

#include "game/core/colour_vision.h"

namespace quintara {

void ContrastInk::Apply() {
  const engine::Image* picture = backdrop.Get();
  auto* label = Object().GetComponent<engine::Text>();
  if (picture == nullptr || label == nullptr) return;
  if (inkedOver_ == picture->color) return;  // the ink stands as it was chosen
  inkedOver_ = picture->color;
  const float shown = std::clamp(picture->color.a, 0.0f, 1.0f);
  const engine::Color behind = beneath + (picture->color - beneath) * shown;
  const engine::Color& ink = ContrastRatio(light, behind) > ContrastRatio(dark, behind) ? light : dark;
  label->color = {ink.r, ink.g, ink.b, label->color.a};
}

}  // namespace quintara
