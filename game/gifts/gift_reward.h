// The gift button: its label follows the current gift's countdown, and a tap claims the gift once
// it is ready. Once the series is complete the label says so and the button takes no taps.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace quintara {

class GiftReward final : public engine::ComponentOf<GiftReward> {
 public:
  engine::Ref<engine::Text> timerText;  // the label on the button

  // The click: claims the current gift when it is ready, else nothing.
  void GetGifts();

  // Attaches GetGifts to the click of the button on the same object.
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Button> button_;
};

}  // namespace quintara
