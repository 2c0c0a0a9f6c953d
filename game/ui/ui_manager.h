// The UI manager of the main scene. Until the screens land this keeps the interface the game flow
// calls: the continue offer and the image whose colour follows the theme.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace quintara {

class UIManager final : public engine::ComponentOf<UIManager> {
 public:
  engine::Ref<engine::Image> continueByAdImage;
  int continueOffers = 0;

  void ShowContinueLostGameUI() { ++continueOffers; }
};

}  // namespace quintara
