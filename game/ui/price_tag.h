// A price on a button, drawn for what the wallet holds: as a live button while the gems cover it,
// as out of reach (a muted face, the amount in the warning colour, the gem faded) while they do not,
// so a price the player cannot pay never looks like one they can. Only colours change: the alphas
// stay the panel's, which fades them in.
#pragma once

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace quintara {

class PriceTag final : public engine::ComponentOf<PriceTag> {
 public:
  int price = 0;                    // gems; set by whoever shows the price
  engine::Ref<engine::Image> face;  // the button's fill; null: the face is left alone
  engine::Ref<engine::Text> amount;
  engine::Ref<engine::Image> gem;
  engine::Color faceColor{1.0f};
  engine::Color shortFaceColor{1.0f};
  engine::Color amountColor{1.0f};
  engine::Color shortAmountColor{1.0f};
  engine::Color gemTint{1.0f};  // the gem's own colours
  engine::Color shortGemTint{0.5f, 0.5f, 0.55f, 1.0f};

  // The wallet holds the price.
  bool Affordable() const;

  void OnEnable() override { ShowLook(); }
  void Update() override { ShowLook(); }

 private:
  void ShowLook() const;
};

}  // namespace quintara
