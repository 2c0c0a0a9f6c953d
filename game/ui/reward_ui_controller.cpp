// The reward: credited at once, then shown by the count-up, the celebration and the close.
#include "game/ui/reward_ui_controller.h"

#include "engine/store/world_store.h"
#include "engine/ui/animator.h"
#include "game/core/gem_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/label_text.h"

namespace quintara {
namespace {

void SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void RewardUIController::Reward(int rewardValue) {
  if (rewardValue < 0) {
    engine::log::Error("Reward({}): a reward cannot take gems away; 0 is paid", rewardValue);
    rewardValue = 0;
  }
  // The gems are the wallet's from now on, stored with the claim that pays them (the caller's
  // transaction) and flushed at once: a quit or a kill during the count-up loses nothing.
  Credit(rewardValue);
  if (isRewarding) {
    waiting_.push_back(rewardValue);
    return;
  }
  if (!IsActiveAndEnabled()) {
    engine::log::Error("Reward({}): the reward panel is hidden; the gems are credited without it", rewardValue);
    return;
  }
  // A new sequence during a celebration takes the panel over, that one's close included.
  sequence_.Stop();
  sequence_ = StartRoutine(CRPlayRewardAnim(rewardValue));
}

engine::Routine RewardUIController::CRPlayRewardAnim(int rewardValue) {
  SoundManager* sound = SoundManager::Instance(GetWorld());
  for (;;) {
    isRewarding = true;
    SetActive(reward, false);
    SetActive(sunburst, false);
    SetActive(reward, true);  // starts its animation over
    for (int i = 1; i <= rewardValue; ++i) {
      SetLabelNumber(rewardText.Get(), i);
      if (sound != nullptr) sound->PlaySound(sound->tick);
      co_await engine::WaitSeconds{STEP_SECONDS};
    }
    SetLabelNumber(rewardText.Get(), rewardValue, "+");
    co_await engine::WaitSeconds{CREDIT_PAUSE};

    if (sound != nullptr) sound->PlaySound(sound->giftCollected);
    SetActive(sunburst, true);
    if (engine::GameObject* display = reward.Get()) {
      if (auto* animator = display->GetComponent<engine::Animator>()) animator->SetTrigger(REWARD_TRIGGER);
    }
    isRewarding = false;
    if (waiting_.empty()) break;
    // The next reward in line is counted at once, as one asked for now would be.
    rewardValue = waiting_.front();
    waiting_.erase(waiting_.begin());
  }
  co_await engine::WaitSeconds{CELEBRATION_SECONDS};
  Object().SetActive(false);
}

void RewardUIController::OnDisable() {
  // Everything shown or still to be shown was credited when it was asked for.
  waiting_.clear();
  isRewarding = false;
}

void RewardUIController::Credit(int amount) {
  engine::World& world = GetWorld();
  GemManager* wallet = GemManager::Instance(world);
  ENGINE_CHECK_OR_RETURN(wallet != nullptr, , "Reward: no gem wallet to credit {} gems to", amount);
  wallet->AddGems(amount);
  engine::Store(world).Flush();
  engine::log::Info("Reward: {} gems credited; the wallet holds {}", amount, wallet->CollectedGems());
  RewardCredited(GetWorld()).Raise(amount);
}

}  // namespace quintara
