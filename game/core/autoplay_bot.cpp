// The autoplay bot: where the next bridge is, whether it needs a swing, and whether one fits.
#include "game/core/autoplay_bot.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/raycast.h"
#include "game/core/game_manager.h"
#include "game/core/player_controller.h"
#include "game/core/score_manager.h"
#include "game/services/ad_manager.h"

namespace quintara {
namespace {

// The next bridge after `piece` along the path, and the piece before it.
struct NextBridge {
  // Both stay null when the path holds no further bridge, or when the piece's segment is not in
  // the list.
  engine::GameObject* bridge = nullptr;
  engine::GameObject* before = nullptr;
};

NextBridge FindNextBridge(const GameManager& gm, engine::GameObject& piece) {
  engine::GameObject* segment = piece.transform.Parent();
  bool passed = false;
  engine::GameObject* before = nullptr;
  for (const engine::ObjectRef& ref : gm.listPath) {
    engine::GameObject* s = ref.Get();
    if (s == nullptr) continue;
    // Segments before the piece's own are skipped; once the piece is passed, later ones are
    // searched from their first child.
    if (!passed && s != segment) continue;
    for (engine::GameObject* child : s->transform.Children()) {
      if (!passed) {
        passed = child == &piece;
        before = child;
        continue;
      }
      // Gems are no part of the way, so they never become `before`. For plane A, gem, plane B,
      // bridge, starting at A, the answer is the bridge with B before it.
      if (child->CompareTag("Gem")) continue;
      if (child->CompareTag("Bridge")) return {child, before};
      before = child;
    }
  }
  return {};
}

}  // namespace

void AutoplayBot::Sample(engine::InputState& state, engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  PlayerController* ball = gm != nullptr ? gm->playerController.Get() : nullptr;
  if (gm == nullptr || ball == nullptr) return;
  Drive(world, *gm, *ball);
  if (ball->isRunning && WantsTap(world, *gm, *ball)) {
    state.pointerDown = true;
    state.pointerPosition = {static_cast<float>(world.GetScreen().width) * 0.5f,
                             static_cast<float>(world.GetScreen().height) * 0.85f};
  }
}

void AutoplayBot::Drive(engine::World& world, GameManager& gm, PlayerController& ball) {
  // A new scene load clears both flags. Until then restartRequested_ blocks a second start and a
  // second count of the same fall.
  if (sceneLoad_ != world.SceneLoadCount()) {
    sceneLoad_ = world.SceneLoadCount();
    running_ = false;
    restartRequested_ = false;
  }
  if (!desc_.startRuns) return;
  if (!running_ && !restartRequested_) {
    gm.StartGame(static_cast<int>(desc_.mode));
    running_ = true;
    ++runsStarted_;
    // Leaves at once, so the fall test below first looks at the ball on a later sample.
    return;
  }
  if (running_ && !ball.isRunning && !restartRequested_) {
    ++falls_;
    const ScoreManager* score = ScoreManager::Instance(world);
    // Read before GameOver and RestartGame are called, while the score is still that of the run
    // that ended.
    lastRunScore_ = score != nullptr ? score->Score() : 0;
    // A continue offer is refused at once, as a player who taps "no thanks" would.
    if (AdManager::GetInstance(world).IsVideoFlag() && gm.gameOverCount < 3) gm.GameOver();
    gm.RestartGame(0.2f);
    restartRequested_ = true;
  }
}

bool AutoplayBot::WantsTap(engine::World& world, GameManager& gm, PlayerController& ball) const {
  if (ball.touchDisable) return false;
  const ScoreManager* score = ScoreManager::Instance(world);
  if (desc_.stopTappingAtScore >= 0 && score != nullptr && score->Score() >= desc_.stopTappingAtScore) {
    return false;
  }
  const engine::Vec3 position = ball.GetTransform().Position();
  engine::RaycastHit under;
  if (!engine::Raycast(world, position, {0, -1, 0}, PlayerController::RAY_LENGTH, under)) return false;
  if (under.object->CompareTag("Bridge")) return false;  // taps only from a plane
  const NextBridge next = FindNextBridge(gm, *under.object);
  if (next.bridge == nullptr || next.before == nullptr) return false;

  const engine::Vec3 bridgeAt = next.bridge->transform.Position();
  engine::Vec3 way = bridgeAt - next.before->transform.Position();
  way.y = 0;
  // A bridge straight above or below the piece before it leaves no direction, and normalizing a
  // zero vector would give NaN.
  if (glm::length(way) < 1e-3f) return false;
  way = glm::normalize(way);
  // 0.99 allows about 8 degrees. The sign counts: a bridge pointing backwards gives -1 and is out
  // of line.
  if (glm::dot(next.bridge->transform.Right(), way) > 0.99f) return false;  // already in line

  // The path only ever runs along +x or +z, so its length to the bridge is the Manhattan distance.
  const float halfBridge = 2.0f;
  // Measured to the bridge's near edge: a centre 10 units ahead leaves 8.
  const float distance = std::abs(bridgeAt.x - position.x) + std::abs(bridgeAt.z - position.z) - halfBridge;
  const engine::Time& time = world.GetTime();
  // Game time per frame, taken as at least 1/60 s before scaling, so a very short frame does not
  // understate the swing. A time scale of 0 gives 0 and must leave before the division below.
  const float step = std::max(time.unscaledDeltaTime, 1.0f / 60.0f) * time.timeScale;
  if (step <= 0.0f) return false;
  // Whole frames, rounded up, plus two to spare. A rotateBridgeTime of 0.24 s at 1/60 s is 14.4,
  // so 15 + 2 = 17 frames; at speed 10 the ball covers about 2.83 units, and the bridge must be
  // more than 3.08 away.
  const float swingFrames = std::ceil(gm.rotateBridgeTime / step) + 2.0f;
  return distance > swingFrames * ball.speed * step + 0.25f;
}

}  // namespace quintara
