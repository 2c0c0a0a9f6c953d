// The game state's fingerprint: it moves with everything that decides a run and with nothing else.
#include "game/core/state_hash.h"

#include "game/core/path_controller.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

TEST_F(MainScene, TheStateHashFollowsTheBallTheBridgesTheScoreAndTheGems) {
  const std::uint64_t start = StateHash(world);
  EXPECT_EQ(StateHash(world), start) << "reading the state changes it";

  // Each change below, made on a copy of the same frame's state, must show in the fingerprint.
  Game().StartGame(0);
  const std::uint64_t running = StateHash(world);
  EXPECT_NE(running, start) << "the ball's speed and running flag";
  ScoreManager::Instance(world)->AddScore(1);
  const std::uint64_t scored = StateHash(world);
  EXPECT_NE(scored, running) << "the score";
  GemManager::Instance(world)->AddGems(1);
  const std::uint64_t paid = StateHash(world);
  EXPECT_NE(paid, scored) << "the gems";
  Game().firstPath->GetComponent<PathController>()->RotateBridges();
  Frames(1);
  const std::uint64_t swinging = StateHash(world);
  Game().firstPath->transform.Child(0)->transform.SetLocalPosition({0.0f, 1e-3f, 0.0f});
  EXPECT_NE(StateHash(world), swinging) << "a piece of a segment";
}

}  // namespace
}  // namespace quintara
