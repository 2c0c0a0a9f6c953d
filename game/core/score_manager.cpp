// Score keeping, the stored best score and the speed-up every 20 points.
#include "game/core/score_manager.h"

#include "engine/store/key_value_store.h"
#include "engine/store/world_store.h"

namespace quintara {

void ScoreManager::OnCreate() {
  Keeper::OnCreate();
  if (Instance(GetWorld()) != this) return;
  // The better of the two, when the store could be read only after this session had played.
  engine::Store(GetWorld()).SetMergeRule(HIGHSCORE, engine::KeyValueStore::KeepGreater);
}

void ScoreManager::OnEnable() {
  if (Instance(GetWorld()) != this) return;  // a copy that is on its way out
  reloaded_ = engine::Store(GetWorld()).Reloaded.Add([this] { LoadHighScore(); });
}

void ScoreManager::OnDisable() { reloaded_.Reset(); }

void ScoreManager::Start() { Reset(); }

void ScoreManager::Reset() {
  score_ = 0;
  LoadHighScore();
  hasNewHighScore_ = false;
}

void ScoreManager::LoadHighScore() { highScore_ = engine::Store(GetWorld()).GetIntOrReset(HIGHSCORE, 0); }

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
