// Gives the gem counter a small pop whenever the wallet grows: a gem picked up, a reward credited.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"

namespace quintara {

// Plays POP on the animator from its first frame; spending gems plays nothing.
class GemCounterPop final : public engine::ComponentOf<GemCounterPop> {
 public:
  static constexpr const char* POP = "Pop";

  engine::Ref<engine::Animator> animator;  // null: the one on this object

  void OnEnable() override;
  void OnDisable() override;

 private:
  void GemManager_GemsUpdated(int gems);

  engine::Connection gemsUpdated_;  // held while active
  int shown_ = -1;                  // the count last seen; -1 before the wallet is known
};

}  // namespace quintara
