// The score of the run and the best score ever, stored under "HIGHSCORE"; every 20 points the
// whole game runs faster. One instance survives scene loads.
#pragma once

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_event.h"
#include "game/foundation/keeper.h"

namespace quintara {

class ScoreManager final : public Keeper<ScoreManager> {
 public:
  static constexpr const char* HIGHSCORE = "HIGHSCORE";
  // Raised with the new score on every AddScore; subscribers still see the old best score.
  static inline engine::WorldEvent<int> ScoreUpdated{"ScoreUpdated handler"};
  static inline engine::WorldEvent<int> HighscoreUpdated{"HighscoreUpdated handler"};

  int Score() const { return score_; }
  int HighScore() const { return highScore_; }
  bool HasNewHighScore() const { return hasNewHighScore_; }

  // Score back to 0 and the best score reloaded from the store; raises nothing.
  void Reset();
  void AddScore(int amount);
  void UpdateHighScore(int newHighScore);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // The stored best score; a text there is reset to 0 (logged).
  void LoadHighScore();

  int score_ = 0;
  int highScore_ = 0;
  bool hasNewHighScore_ = false;
  engine::Connection reloaded_;  // the store's values read late
};

}  // namespace quintara
