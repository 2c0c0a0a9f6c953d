// The game state's fingerprint: FNV-1a over the bits of the values that decide a run.
#include "game/core/state_hash.h"

#include <bit>
#include <type_traits>

#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"

namespace quintara {
namespace {

class Fnv1a {
 public:
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;
  }
  void Add(const engine::Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(const engine::Quat& q) { Add(q.w), Add(q.x), Add(q.y), Add(q.z); }
  void Add(const engine::GameObject& object) {
    Add(object.ActiveSelf());
    Add(object.transform.Position());
    Add(object.transform.Rotation());
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t StateHash(engine::World& world) {
  Fnv1a h;
  const engine::Time& time = world.GetTime();
  h.Add(time.frameCount);
  h.Add(time.time);
  h.Add(time.timeScale);
  if (const ScoreManager* score = ScoreManager::Instance(world)) h.Add(score->Score()), h.Add(score->HighScore());
  if (const GemManager* gems = GemManager::Instance(world)) h.Add(gems->CollectedGems());
  GameManager* game = GameManager::Instance(world);
  if (game == nullptr) return h.Value();
  h.Add(game->gameOverCount);
  if (const PlayerController* ball = game->playerController.Get()) {
    h.Add(ball->Object());
    h.Add(ball->isRunning);
    h.Add(ball->speed);
  }
  // Object numbers depend on how many objects a scene made before the path, so the segment the
  // ball is on counts by its place in the path, not by its number.
  int ballOnSegment = -1;
  for (size_t i = 0; i < game->listPath.size(); ++i) {
    const engine::GameObject* segment = game->listPath[i].Get();
    if (segment == nullptr) continue;
    h.Add(*segment);
    for (const engine::GameObject* piece : segment->transform.Children()) h.Add(*piece);
    if (game->playerController && segment->Id() == game->playerController->CurrentPath)
      ballOnSegment = static_cast<int>(i);
  }
  h.Add(ballOnSegment);
  return h.Value();
}

}  // namespace quintara
