// The price's look, from the wallet every frame.
#include "game/ui/price_tag.h"

#include "game/core/gem_manager.h"

namespace quintara {

bool PriceTag::Affordable() const {
  const GemManager* wallet = GemManager::Instance(GetWorld());
  return wallet != nullptr && wallet->CollectedGems() >= price;
}

void PriceTag::ShowLook() const {
  const bool affordable = Affordable();
  if (engine::Image* f = face.Get()) f->color = affordable ? faceColor : shortFaceColor;
  if (engine::Text* a = amount.Get()) a->color = affordable ? amountColor : shortAmountColor;
  if (engine::Image* g = gem.Get()) g->color.a = affordable ? 1.0f : shortGemAlpha;
}

}  // namespace quintara
