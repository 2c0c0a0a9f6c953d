// The ink of a label over a picture that fades over a colour beneath (the splash's title on its
// picture over the sky): whichever of a dark and a light ink stands out more from what shows
// behind it now, so the label never goes dark on dark, nor light on light, as the picture fades.
// It switches where the two stand out alike: a blend of them there would stand out from nothing.
#pragma once

#include <optional>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quintara {

class ContrastInk final : public engine::ComponentOf<ContrastInk> {
 public:
  engine::Ref<engine::Image> backdrop;  // the picture behind the label
  engine::Color beneath{0.0f};          // what shows through the picture as it fades
  engine::Color dark{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color light{1.0f, 1.0f, 1.0f, 1.0f};

  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  std::optional<engine::Color> inkedOver_;  // the picture's colour the ink was last chosen for
};

}  // namespace quintara
