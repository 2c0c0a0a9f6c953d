// The continue offer's panel: each time it is shown it writes the gem price and counts 5 seconds
// of game time down, and ends the run when they run out. The game over stops the count where it is,
// so the panel still shown for the half second before the game-over menu does nothing.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace quintara {

class ContinuePanel final : public engine::ComponentOf<ContinuePanel> {
 public:
  static constexpr float COUNT_DOWN_SECONDS = 5.0f;

  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::Text> RecoverCoinText;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CRCountDown();

  engine::RoutineHandle countDown_;
  engine::Connection newGameEvent_;  // held while shown
};

}  // namespace quintara
