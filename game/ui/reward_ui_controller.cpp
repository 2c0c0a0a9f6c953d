// The reward sequence: count-up, credit, celebration, close; and what a cut-short panel still pays.
#include "game/ui/reward_ui_controller.h"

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
  if (isRewarding) {
    waiting_.push_back(rewardValue);
    return;
  }
  if (!IsActiveAndEnabled()) {
    // Nothing would count it up: the gems are paid at once rather than lost.
    engine::log::Error("Reward({}): the reward panel is hidden; the gems are credited without it", rewardValue);
    Credit(rewardValue);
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
    owed_ = rewardValue;
    SetActive(reward, false);
    SetActive(sunburst, false);
    SetActive(reward, true);  // starts its animation over
    for (int i = 1; i <= rewardValue; ++i) {
      SetLabelNumber(rewardText.Get(), i);
      if (sound != nullptr) sound->PlaySound(sound->tick);
      co_await engine::WaitSeconds{STEP_SECONDS};
    }
    SetLabelNumber(rewardText.Get(), rewardValue, "+");
    owed_.reset();
    Credit(rewardValue);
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
  // The sequence stops with the panel: whatever it had not paid yet is paid now.
  if (owed_) Credit(*owed_);
  owed_.reset();
  for (const int waiting : waiting_) Credit(waiting);
  waiting_.clear();
  isRewarding = false;
}

void RewardUIController::Credit(int amount) {
  GemManager* wallet = GemManager::Instance(GetWorld());
  ENGINE_CHECK_OR_RETURN(wallet != nullptr, , "Reward: no gem wallet to credit {} gems to", amount);
  wallet->AddGems(amount);
  RewardCredited(GetWorld()).Raise(amount);
}

}  // namespace quintara
