// The reward panel: counts a gem reward up from 1 with a tick a step, credits the gems, plays a
// short celebration and closes itself. Every reward of the game is paid through it, and none is
// lost: one asked for during a count-up is paid after it, and a panel hidden or destroyed before
// it has paid credits what it owes.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "engine/ui/text.h"

namespace quintara {

class RewardUIController final : public engine::ComponentOf<RewardUIController> {
 public:
  static constexpr float STEP_SECONDS = 0.01f;  // game time per counted gem, at least a frame
  static constexpr float CREDIT_PAUSE = 0.2f;   // between the total and the celebration
  static constexpr float CELEBRATION_SECONDS = 3.0f;
  static constexpr const char* REWARD_TRIGGER = "Reward";

  // Raised with the gems of every reward credited (0 for an empty one), wherever it was paid.
  static inline engine::WorldEvent<int> RewardCredited{"RewardCredited handler"};

  engine::ObjectRef sunburst;  // shown at the end of the count-up
  engine::ObjectRef reward;    // the display; its Animator has the trigger REWARD_TRIGGER
  engine::Ref<engine::Text> rewardText;
  bool isRewarding = false;  // from the start of a sequence until its celebration begins

  // Starts the sequence for `rewardValue` gems (a negative one counts as 0); during a count-up the
  // reward waits its turn. The caller shows the panel first.
  void Reward(int rewardValue);
  engine::Routine CRPlayRewardAnim(int rewardValue);

  void OnDisable() override;

 private:
  void Credit(int amount);

  engine::RoutineHandle sequence_;
  std::optional<int> owed_;   // the reward being counted, until it is credited
  std::vector<int> waiting_;  // rewards asked for during a count-up, oldest first
};

}  // namespace quintara
