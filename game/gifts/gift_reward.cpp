// The gift button's label and click.
#include "game/gifts/gift_reward.h"

#include "engine/core/check.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/texts/texts.h"
#include "game/ui/label_text.h"

namespace quintara {

// Ties the button on this object to the gift controller. Update reads the controller's current
// gift afresh each frame and sets the label and the button from it, so no gift state is kept here.
// A click runs GetGifts, which passes the claim on only when the gift is marked ended.
void GiftReward::Start() {
  engine::Button* button = Object().GetComponent<engine::Button>();
  ENGINE_CHECK_OR_RETURN(button != nullptr, , "GiftReward on \"{}\": no button on its object", Object().Name());
  button_ = button;
  button->onClick.AddListener([self = engine::Ref<GiftReward>(this)] {
    if (GiftReward* gift = self.Get()) gift->GetGifts();
  });
}

void GiftReward::Update() {
  const DailyRewardController* gifts = DailyRewardController::Instance(GetWorld());
  if (gifts == nullptr) return;
  engine::Text* label = timerText.Get();
  const Gift* gift = gifts->currGift();
  // Written first so that the branches below can overwrite it.
  if (gifts->isUpdate) SetLabelText(label, gifts->timerStr);
  if (gift == nullptr) {
    SetLabelText(label, Localized(GetWorld(), TextId::GIFTS_CLAIMED));
  } else if (gift->isEnd) {
    SetLabelText(label, Localized(GetWorld(), TextId::GIFT_READY));
  }
  // A gift still counting leaves the button enabled; such a tap ends at the isEnd test in
  // GetGifts.
  if (engine::Button* button = button_.Get()) button->interactable = gift != nullptr;
}

void GiftReward::GetGifts() {
  DailyRewardController* gifts = DailyRewardController::Instance(GetWorld());
  if (gifts == nullptr) return;
  const Gift* gift = gifts->currGift();
  if (gift != nullptr && gift->isEnd) gifts->GetGifts();
}

}  // namespace quintara
