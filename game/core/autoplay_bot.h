// A bot that plays the way a skilled player would: it looks at the next bridge along the ball's way
// and taps, only from a plane, when that bridge is out of line and a swing will end before the ball
// gets there. It can also start runs and restart the scene after a game over, for long headless
// runs. It is an input source, so its taps go through the same path as a finger's.
#pragma once

#include "engine/core/input.h"
#include "game/core/game_event.h"

namespace quintara {

class GameManager;
class PlayerController;

struct AutoplayDesc {
  GameMode mode = GameMode::Simple;
  bool startRuns = true;        // start a run whenever the scene waits for one, and restart after game over
  int stopTappingAtScore = -1;  // >= 0: no taps from that score on, so the run ends in a fall
};

class AutoplayBot final : public engine::InputSource {
 public:
  explicit AutoplayBot(const AutoplayDesc& desc) : desc_(desc) {}
  void Sample(engine::InputState& state, engine::World& world) override;

  int RunsStarted() const { return runsStarted_; }
  int Falls() const { return falls_; }
  int LastRunScore() const { return lastRunScore_; }

 private:
  bool WantsTap(engine::World& world, GameManager& gm, PlayerController& ball) const;
  void Drive(engine::World& world, GameManager& gm, PlayerController& ball);

  AutoplayDesc desc_;
  int runsStarted_ = 0;
  int falls_ = 0;
  int lastRunScore_ = 0;
  bool running_ = false;
  bool restartRequested_ = false;
  int sceneLoad_ = -1;
};

}  // namespace quintara
