// The reward panel: credits a gem reward to the wallet and flushes the store at once, then counts
// the number shown up from 1 with a tick a step, plays a short celebration and closes itself.
// Every reward of the game is paid through it. One asked for during a count-up is credited at
// once too and counted after it; hiding the panel only cuts the showing short.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "engine/ui/text.h"

namespace quintara {

class RewardUIController final : public engine::ComponentOf<RewardUIController> {
 public:
  static constexpr float STEP_SECONDS = 0.01f;  // game time per counted gem, at least a frame
  static constexpr float CREDIT_PAUSE = 0.2f;   // between the total shown and the celebration
  static constexpr float CELEBRATION_SECONDS = 3.0f;
  static constexpr const char* REWARD_TRIGGER = "Reward";

  // Raised with the gems of every reward credited (0 for an empty one), wherever it was paid.
  static inline engine::WorldEvent<int> RewardCredited{"RewardCredited handler"};

  engine::ObjectRef sunburst;  // shown at the end of the count-up
  engine::ObjectRef reward;    // the display; its Animator has the trigger REWARD_TRIGGER
  engine::Ref<engine::Text> rewardText;
  bool isRewarding = false;  // from the start of a sequence until its celebration begins

  // Credits `rewardValue` gems (a negative one counts as 0) and flushes the store (within the
  // caller's transaction, if one is open), then starts the sequence that shows them; during a
  // count-up the showing waits its turn. The caller shows the panel first.
  void Reward(int rewardValue);
  engine::Routine CRPlayRewardAnim(int rewardValue);

  void OnDisable() override;

 private:
  void Credit(int amount);

  engine::RoutineHandle sequence_;
  std::vector<int> waiting_;  // rewards asked for during a count-up, oldest first, to be shown
};

}  // namespace quintara
