// The ball: first contact, scoring per bridge, taps during a swing, no fall during a swing, the
// put-back after a continue, the camera's offset and gem pick-up.
#include "engine/physics/volume.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/core/camera_controller.h"
#include "game/core/development_keys.h"
#include "game/core/path_controller.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

TEST_F(MainScene, FirstContactReportsSegmentZeroAndTheBotScoresOncePerBridge) {
  std::vector<int> reports;
  const engine::Connection reporting = Ball().NewPath.Add([&](int left) { reports.push_back(left); });
  AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Normal, .claimRewards = false});
  world.GetInput().AddSource(&bot);
  Frames(2);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], 0);
  EXPECT_EQ(Ball().CurrentPath, Game().firstPath->Id());

  // Count the distinct bridges the ball stands on; the score must equal that count.
  std::vector<engine::ObjectId> bridges;
  for (int i = 0; i < 60 * 30; ++i) {
    world.Step();
    engine::GameObject* parent = Ball().GetTransform().Parent();
    // Only the last id is compared: the frames spent on one bridge count once, while a pooled
    // bridge laid again and crossed later counts anew, as it does in the score.
    if (parent != nullptr && parent->CompareTag("Bridge") && (bridges.empty() || bridges.back() != parent->Id())) {
      bridges.push_back(parent->Id());
    }
  }
  world.GetInput().RemoveSource(&bot);
  EXPECT_GT(bridges.size(), 10u);
  EXPECT_EQ(ScoreManager::Instance(world)->Score(), static_cast<int>(bridges.size()));
  EXPECT_TRUE(Ball().isRunning);
}

TEST_F(MainScene, DevelopmentKeysChangeTheTimeScaleOnlyWhenSwitchedOn) {
  struct Case {
    engine::Key key;
    bool on;
    float timeScale;
  };
  const Case cases[] = {{engine::Key::Space, true, 0.0f}, {engine::Key::A, true, 0.1f},
                        {engine::Key::S, true, 1.0f},     {engine::Key::Space, false, 1.5f},
                        {engine::Key::A, false, 1.5f},    {engine::Key::S, false, 1.5f}};
  Game().StartGame(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << static_cast<int>(c.key) << (c.on ? " on" : " off"));
    SetDevelopmentKeys(world, c.on);
    world.GetTime().timeScale = 1.5f;  // as after a speed-up
    // The key is held for the coming frame alone, so it is up again before the next case.
    const uint64_t next = world.GetTime().frameCount + 1;
    input.HoldKey(c.key, next, next);
    world.Step();
    EXPECT_EQ(world.GetTime().timeScale, c.timeScale);
  }
  // Held together while switched on, the last in Space, A, S order wins.
  SetDevelopmentKeys(world, true);
  const uint64_t next = world.GetTime().frameCount + 1;
  // S is entered before Space, yet its 1.0 must win over Space's 0, so the order of handling
  // decides and not the order of these calls.
  input.HoldKey(engine::Key::S, next, next);
  input.HoldKey(engine::Key::Space, next, next);
  world.Step();
  EXPECT_EQ(world.GetTime().timeScale, 1.0f);
}

TEST_F(MainScene, TapsDuringASwingAreIgnoredAndTheBallDoesNotFallMeanwhile) {
  Game().StartGame(0);
  const PathController& first = *Game().firstPath->GetComponent<PathController>();
  // An accepted tap flips the sign of turn at once, which tells it from an ignored one: from 1 it
  // goes to -1, stays there for the tap during the swing, and returns to 1 with the third tap.
  const int before = first.turn;
  TapNow();
  EXPECT_TRUE(Ball().touchDisable);
  EXPECT_EQ(first.turn, -before);
  Frames(3);
  TapNow();  // during the swing: ignored
  EXPECT_EQ(first.turn, -before);
  ASSERT_TRUE(StepUntil([&] { return !Ball().touchDisable; }, 20));
  TapNow();  // right after the swing: accepted
  EXPECT_EQ(first.turn, before);

  // Lift the ball off the path while the bridges swing: no fall until the swing ends.
  Ball().GetTransform().SetParent(nullptr);
  Ball().GetTransform().SetPosition({-50, 0.5f, -50});
  Frames(5);
  EXPECT_TRUE(Ball().isRunning);
  ASSERT_TRUE(StepUntil([&] { return !Ball().isRunning; }, 20));
  EXPECT_FALSE(Ball().disableCheckGameOver);
  EXPECT_EQ(Game().gameOverCount, 1);
}

TEST_F(MainScene, FallingBallRollsOnThenDropsOneUnitPerFrameToMinusHundred) {
  Game().StartGame(2);
  ASSERT_TRUE(StepUntil([&] { return !Ball().isRunning; }));
  // Taken once the run has ended, as the camera must stay put from here on.
  const engine::Vec3 camera = Game().playerController->cameraController->GetTransform().Position();
  // The ball rolls on level before it drops, so the step per frame is measured only once it is
  // below zero.
  ASSERT_TRUE(StepUntil([&] { return Ball().GetTransform().Position().y < 0.0f; }, 120));
  const float y = Ball().GetTransform().Position().y;
  world.Step();
  EXPECT_NEAR(Ball().GetTransform().Position().y, y - 1.0f, 1e-4f);
  // More frames than the hundred or so drops needed. In whole units from 0.5 the ball passes -99.5
  // and ends at -100.5, inside the range checked.
  Frames(200);
  EXPECT_LE(Ball().GetTransform().Position().y, -100.0f);
  EXPECT_GT(Ball().GetTransform().Position().y, -101.5f);
  EXPECT_EQ(Game().playerController->cameraController->GetTransform().Position(), camera);  // camera stays
  EXPECT_FALSE(Ball().fallingRoutine.IsRunning());
}

TEST_F(MainScene, BackToLastPlaneCentresTheBallAndPutsTheCameraAtItsOffset) {
  Game().StartGame(1);
  ASSERT_TRUE(StepUntil([&] { return !Ball().isRunning; }));
  // Ten frames on, the falling routine is still running, so the recovery has to stop it, or it
  // would go on moving the ball.
  Frames(10);
  engine::GameObject* plane = Ball().previousPlane.Get();
  ASSERT_NE(plane, nullptr);
  Game().RecoverLostGame();
  const engine::Vec3 p = Ball().GetTransform().Position();
  EXPECT_NEAR(p.x, plane->transform.Position().x, 1e-4f);
  EXPECT_NEAR(p.z, plane->transform.Position().z, 1e-4f);
  EXPECT_NEAR(p.y, 0.5f, 1e-4f);
  EXPECT_EQ(Ball().GetTransform().Parent(), plane);
  EXPECT_FALSE(Ball().fallingRoutine.IsRunning());
  EXPECT_FALSE(Ball().previousBridge);
  const CameraController& camera = *Ball().cameraController;
  const engine::Vec3 c = camera.GetTransform().Position();
  // No frame is stepped since the recovery, so the camera must have been moved in the same call as
  // the ball.
  EXPECT_NEAR(c.x - p.x, camera.firstXDistance, 1e-4f);
  EXPECT_NEAR(c.z - p.z, camera.firstZDistance, 1e-4f);
  Frames(30);
  EXPECT_NEAR(Ball().GetTransform().Position().x, p.x, 1e-4f);  // still until the next start
  Game().StartGame(1);
  Frames(2);
  EXPECT_TRUE(Ball().isRunning);
}

TEST_F(MainScene, CollectedGemRisesFourUnitsInHalfASecondThenReturnsToThePool) {
  // A gem on the ball's way, a little ahead.
  engine::GameObject* gem = nullptr;
  for (engine::GameObject* c : Game().firstPath->transform.Children()) {
    if (c->CompareTag("Gem")) gem = c;
  }
  // The first segment may have been laid without a gem; one is then made from the template.
  if (gem == nullptr) {
    GameManager& gm = Game();
    gem = &world.Instantiate(*gm.gemTemplate);
    gem->transform.SetParent(gm.firstPath.Get());
  }
  gem->transform.SetPosition({4, 1, 0});
  const int gems = GemManager::Instance(world)->CollectedGems();
  Game().StartGame(0);
  // Mode 0 runs at 9 units a second, so the 60 frames allowed cover about 9 units.
  ASSERT_TRUE(StepUntil([&] { return GemManager::Instance(world)->CollectedGems() == gems + 1; }, 60));
  EXPECT_FALSE(gem->GetComponent<engine::BoxVolume>()->Enabled());
  const float startY = 1.0f;
  // Fifteen frames are half of the half-second rise, so more than 2 of the 4 units must be done.
  // The 16 after them make 31, one past the full 30, by when the gem must be back in the pool and
  // reset for its next use.
  Frames(15);
  EXPECT_GT(gem->transform.Position().y, startY + 2.0f);
  Frames(16);
  EXPECT_EQ(GemManager::Instance(world)->CollectedGems(), gems + 1);  // no second pick-up during the rise
  EXPECT_FALSE(gem->ActiveSelf());
  EXPECT_EQ(gem->transform.Parent(), &GemManager::Instance(world)->Object());
  EXPECT_EQ(gem->transform.Position(), engine::Vec3(0, 0, 0));
  EXPECT_TRUE(gem->GetComponent<engine::BoxVolume>()->Enabled());
}

}  // namespace
}  // namespace quintara
