// The price's look, from the wallet every frame.
#include "game/ui/price_tag.h"

#include "game/core/gem_manager.h"

namespace quintara {

// Compares the wallet with the price and colours the button's parts to match, on enabling and
// every frame; without a wallet the price counts as out of reach.
bool PriceTag::Affordable() const {
  const GemManager* wallet = GemManager::Instance(GetWorld());
  return wallet != nullptr && wallet->CollectedGems() >= price;
}

namespace {

void SetColour(engine::Graphic* graphic, const engine::Color& colour) {
  if (graphic != nullptr) graphic->color = {colour.r, colour.g, colour.b, graphic->color.a};
}

}  // namespace

void PriceTag::ShowLook() const {
  // Asked once, so all three parts show the same state.
  const bool affordable = Affordable();
  SetColour(face.Get(), affordable ? faceColor : shortFaceColor);
  SetColour(amount.Get(), affordable ? amountColor : shortAmountColor);
  SetColour(gem.Get(), affordable ? gemTint : shortGemTint);
}

}  // namespace quintara
