// The game state's fingerprint: FNV-1a over the bits of the values that decide a run, once over
// all of them and once over each part.
#include "game/core/state_hash.h"

#include <type_traits>

#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"

namespace quintara {
namespace {

constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;

// Every value goes into the whole and into the part chosen last.
class Fnv1a {
 public:
  explicit Fnv1a(StateHashParts& parts) : parts_(parts) {
    parts_ = {FNV_OFFSET, FNV_OFFSET, FNV_OFFSET, FNV_OFFSET, FNV_OFFSET, FNV_OFFSET};
  }
  void Into(std::uint64_t StateHashParts::*part) { part_ = &(parts_.*part); }

  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
      parts_.whole = (parts_.whole ^ bytes[i]) * FNV_PRIME;
      *part_ = (*part_ ^ bytes[i]) * FNV_PRIME;
    }
  }
  void Add(const engine::Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(const engine::Quat& q) { Add(q.w), Add(q.x), Add(q.y), Add(q.z); }
  void Add(const engine::GameObject& object) {
    Add(object.ActiveSelf());
    Add(object.transform.Position());
    Add(object.transform.Rotation());
  }

 private:
  StateHashParts& parts_;
  std::uint64_t* part_ = &parts_.time;
};

}  // namespace

StateHashParts HashStateParts(engine::World& world) {
  StateHashParts parts;
  Fnv1a h(parts);
  const engine::Time& time = world.GetTime();
  h.Into(&StateHashParts::time);
  h.Add(time.frameCount);
  h.Add(time.time);
  h.Add(time.timeScale);
  if (const ScoreManager* score = ScoreManager::Instance(world)) {
    h.Into(&StateHashParts::score);
    h.Add(score->Score()), h.Add(score->HighScore());
  }
  if (const GemManager* gems = GemManager::Instance(world)) {
    h.Into(&StateHashParts::gems);
    h.Add(gems->CollectedGems());
  }
  GameManager* game = GameManager::Instance(world);
  if (game == nullptr) return parts;
  h.Into(&StateHashParts::ball);
  h.Add(game->gameOverCount);
  if (const PlayerController* ball = game->playerController.Get()) {
    h.Add(ball->Object());
    h.Add(ball->isRunning);
    h.Add(ball->speed);
  }
  h.Into(&StateHashParts::path);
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
  h.Into(&StateHashParts::ball);
  h.Add(ballOnSegment);
  return parts;
}

}  // namespace quintara
