// Score keeping, the stored best score and the speed-up every 20 points.
#include "game/core/score_manager.h"

#include "engine/store/key_value_store.h"
#include "engine/store/world_store.h"

namespace quintara {

void ScoreManager::Start() { Reset(); }

void ScoreManager::Reset() {
  score_ = 0;
  highScore_ = engine::Store(GetWorld()).GetInt(HIGHSCORE, 0);
  hasNewHighScore_ = false;
}

void ScoreManager::AddScore(int amount) {
  score_ += amount;
  ScoreUpdated(GetWorld()).Raise(score_);
  const int old = highScore_;
  if (score_ > old) UpdateHighScore(score_);
  hasNewHighScore_ = score_ > old;
  if (score_ % 20 == 0) GetWorld().GetTime().timeScale += score_ < 150 ? 0.08f : 0.06f;
}

void ScoreManager::UpdateHighScore(int newHighScore) {
  if (newHighScore <= highScore_) return;
  highScore_ = newHighScore;
  engine::Store(GetWorld()).SetInt(HIGHSCORE, highScore_);
  HighscoreUpdated(GetWorld()).Raise(highScore_);
}

}  // namespace quintara
