// Laying, turning and recycling the path, and the pools of turn segments and gems.
#include "engine/physics/raycast.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/core/path_controller.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

int BridgeCount(engine::GameObject& segment) {
  int n = 0;
  for (engine::GameObject* c : segment.transform.Children()) n += c->CompareTag("Bridge") ? 1 : 0;
  return n;
}

// Segments before the first turn are unrotated. That turn must be a left one, since the straights
// after it are expected at 270 degrees with z growing from one to the next.
TEST_F(MainScene, FirstTurnIsALeftTurnOntoZAndStraightsThereAreTurnedBy270) {
  const auto& path = Game().listPath;
  ASSERT_EQ(path.size(), static_cast<size_t>(Game().initialPath + 1));
  size_t firstTurn = 0;
  while (firstTurn < path.size() && !path[firstTurn]->CompareTag("TurnLeftPath")) {
    ASSERT_FALSE(path[firstTurn]->CompareTag("TurnRightPath"));
    EXPECT_NEAR(path[firstTurn]->transform.EulerAngles().y, 0.0f, 1e-3f);
    ++firstTurn;
  }
  ASSERT_LT(firstTurn, path.size()) << "no turn among the first segments";
  bool sawStraightAfter = false;
  // A right turn changes the heading again, so the walk stops there. The first z comparison is
  // with the left turn itself.
  for (size_t i = firstTurn + 1; i < path.size() && !path[i]->CompareTag("TurnRightPath"); ++i) {
    EXPECT_NEAR(path[i]->transform.EulerAngles().y, 270.0f, 1e-3f);
    EXPECT_GT(path[i]->transform.Position().z, path[i - 1]->transform.Position().z);
    sawStraightAfter = true;
  }
  // With the turn last in the list the loop above would check nothing and still pass.
  EXPECT_TRUE(sawStraightAfter);
}

TEST_F(MainScene, SegmentsJoinWithoutGapsAlongTheWholePath) {
  // Walking the centre line in small steps from the ball's start, there is ground everywhere.
  const auto& path = Game().listPath;
  engine::RaycastHit hit;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    for (engine::GameObject* piece : path[i]->transform.Children()) {
      if (piece->CompareTag("Bridge") || piece->CompareTag("Gem")) continue;
      engine::Vec3 p = piece->transform.Position();
      const engine::Vec3 way = piece->transform.Right();
      // Samples reach about 1.9 units to either side of the piece's centre in steps of 0.1, and
      // each ray goes from y = 0.5 down to -1.5.
      for (float d = -1.9f; d <= 1.9f; d += 0.1f) {
        ASSERT_TRUE(engine::Raycast(world, engine::Vec3(p.x, 0.5f, p.z) + way * d, {0, -1, 0}, 2.0f, hit))
            << "gap near " << piece->Name() << " of segment " << i;
      }
    }
  }
}

TEST_F(MainScene, RecyclingKeepsInitialPathPlusOneSegmentsAndPoolsTurnsBackReset) {
  AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Normal});
  world.GetInput().AddSource(&bot);
  const int poolSize = Game().initialPath;
  Frames(60 * 40);
  world.GetInput().RemoveSource(&bot);
  ASSERT_GT(Game().pathsMissed, Game().initialPath);
  EXPECT_EQ(Game().listPath.size(), static_cast<size_t>(Game().initialPath + 1));
  for (const engine::ObjectRef& holder : {Game().turnLeftPathManager, Game().turnRightPathManager}) {
    // A turn segment either waits as a child of its holder or lies in the path without a parent,
    // so the two counts must add up to the pool size: with a pool of 10 and 2 left turns laid, 8
    // wait in the holder.
    int idle = holder->transform.ChildCount();
    for (const auto& live : Game().listPath) {
      idle += live->transform.Parent() == nullptr &&
                      live->CompareTag(holder == Game().turnLeftPathManager ? "TurnLeftPath" : "TurnRightPath")
                  ? 1
                  : 0;
    }
    EXPECT_EQ(idle, poolSize);  // nothing lost, nothing made
    for (engine::GameObject* pooled : holder->transform.Children()) {
      EXPECT_FALSE(pooled->ActiveSelf());
      EXPECT_EQ(pooled->transform.EulerAngles(), engine::Vec3(0, 0, 0));
      auto* controller = pooled->GetComponent<PathController>();
      if (controller->turn == 0) continue;  // never laid yet
      EXPECT_EQ(controller->turn, 1);
      // k advances on bridges only, because listRotation is read as one entry per bridge in child
      // order; the ASSERT stops the test before an index past its end.
      size_t k = 0;
      for (engine::GameObject* c : pooled->transform.Children()) {
        if (!c->CompareTag("Bridge")) continue;
        ASSERT_LT(k, controller->listRotation.size());
        EXPECT_NEAR(c->transform.EulerAngles().y, controller->listRotation[k++].y, 1e-3f);
      }
    }
  }
}

TEST_F(MainScene, BridgesSwingNinetyDegreesOneWayThenBack) {
  engine::GameObject* segment = nullptr;
  for (const auto& s : Game().listPath) {
    if (BridgeCount(*s) > 0) segment = s.Get();
  }
  ASSERT_NE(segment, nullptr);
  engine::GameObject* bridge = nullptr;
  for (engine::GameObject* c : segment->transform.Children()) {
    if (c->CompareTag("Bridge")) bridge = c;
  }
  const float start = bridge->transform.EulerAngles().y;
  Game().RotateAllBridge();
  EXPECT_TRUE(Ball().disableCheckGameOver);
  // Fourteen frames are about 0.23 s, by which the swing must be over and the fall check back on.
  // The fmod wraps the expected angle: a bridge starting at 270 ends at 360, which is 0.
  Frames(14);
  EXPECT_NEAR(bridge->transform.EulerAngles().y, std::fmod(start + 90.0f, 360.0f), 1e-2f);
  EXPECT_FALSE(Ball().disableCheckGameOver);
  Game().RotateAllBridge();
  Frames(14);
  EXPECT_NEAR(bridge->transform.EulerAngles().y, start, 1e-2f);
}

TEST_F(MainScene, GemPoolIsToppedUpNotGrownByReloadsAndNeverReadPastItsEnd) {
  const int poolSize = 2 * Game().initialPath;
  engine::GameObject& wallet = GemManager::Instance(world)->Object();
  const int idle = wallet.transform.ChildCount();
  // A limit and not an exact count, since gems lying on the path are not children of the wallet.
  EXPECT_LE(idle, poolSize);
  // The wallet reference is used again after the reloads, so its object must outlive each scene.
  for (int i = 0; i < 3; ++i) {
    world.LoadScene("Main");
    Frames(2);
  }
  EXPECT_LE(wallet.transform.ChildCount(), poolSize);

  // Empty the pool: every gem spot still gets a gem, made from the template.
  while (wallet.transform.ChildCount() > 0) world.DestroyImmediate(wallet.transform.Child(0));
  // At frequency 1 no spot goes without a gem by chance, so the last check can ask for a gem per
  // spot.
  Game().gemFrequency = 1.0f;
  Game().StartGame(1);
  AutoplayBot bot(world, AutoplayDesc{.mode = GameMode::Normal, .startRuns = false});
  world.GetInput().AddSource(&bot);
  world.Step();  // the ads facade starts the SDK, whose trace lines are written at error level
  engine::LogCapture log;
  // Four segments on, the back of the list was laid after the pool was emptied.
  ASSERT_TRUE(StepUntil([&] { return Game().pathsMissed >= 4; }));
  world.GetInput().RemoveSource(&bot);
  EXPECT_EQ(log.ErrorCount(), 0);
  const engine::GameObject& newest = *Game().listPath.back();
  int gems = 0, spots = 0;
  for (engine::GameObject* c : newest.transform.Children()) {
    gems += c->CompareTag("Gem") ? 1 : 0;
    spots += !c->CompareTag("Gem") && !c->CompareTag("Bridge") ? 1 : 0;
  }
  EXPECT_GE(gems, spots);
}

}  // namespace
}  // namespace quintara
