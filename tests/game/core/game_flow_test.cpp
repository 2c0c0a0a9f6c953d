// Runs in each mode, falls, continue offers, game over, restart, the colour theme and the quiet
// sign-in after the cross-promotion.
#include "engine/render/material.h"
#include "game/characters/character_manager.h"
#include "game/core/path_palette.h"
#include "game/services/cross_promotion_manager.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

// The planes' and bridges' material colours for theme colour `theme` around the scene's ball.
std::pair<engine::Color, engine::Color> PathFor(GameManager& game, const engine::Color& theme) {
  const engine::MaterialPtr ball = CharacterManager::Instance(game.GetWorld())->GetCurrentCharacterMaterial();
  const PathShades shades = ShadePath(theme, SeenFromAbove(ball->GetColor(), ball->Emission(), game.topLight));
  const auto unlit = [&](const engine::Color& c) {
    return engine::Color(c.r / game.topLight, c.g / game.topLight, c.b / game.topLight, 1.0f);
  };
  return {unlit(shades.plane), unlit(shades.bridge)};
}

TEST_F(MainScene, EachModeSetsTheBallSpeedTheTemplatesAndItsEvent) {
  struct Case {
    int mode;
    float speed;
    int pathLen;
    const char* event;
  };
  const int all = static_cast<int>(Game().pathArray.size());
  for (const Case& c : {Case{0, 9, 10, "level_1"}, Case{1, 11, all, "level_2"}, Case{2, 13, all, "level_3"}}) {
    SCOPED_TRACE(c.mode);
    Game().StartGame(c.mode);
    EXPECT_EQ(Ball().speed, c.speed);
    EXPECT_EQ(Game().pathLen, c.pathLen);
    EXPECT_EQ(SentEvents().back(), c.event);
    EXPECT_TRUE(Ball().isRunning);
  }
  const size_t events = SentEvents().size();
  Game().StartGame(7);  // unknown mode: speed and templates as they were, no event
  EXPECT_EQ(Ball().speed, 13);
  EXPECT_EQ(SentEvents().size(), events);
}

TEST_F(MainScene, NoRunStartsUntilStartGameAndTheBallStandsStill) {
  const engine::Vec3 before = Ball().GetTransform().Position();
  Frames(120);
  EXPECT_FALSE(Ball().isRunning);
  EXPECT_EQ(Ball().GetTransform().Position(), before);
}

TEST_F(MainScene, ContinueOfferOrGameOverByFallsAndVideoAvailability) {
  struct Case {
    bool video;
    int fallsBefore;
    bool offered;
  };
  for (const Case& c : {Case{true, 0, true}, Case{true, 1, true}, Case{true, 2, false}, Case{false, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "video " << c.video << " falls " << c.fallsBefore);
    std::vector<GameEvent> events;
    const engine::Connection recording =
        GameManager::NewGameEvent(world).Add([&](GameEvent e) { events.push_back(e); });
    Videos(c.video ? platform::VideoSupply::Available : platform::VideoSupply::None);
    Game().gameOverCount = c.fallsBefore + 1;  // the ball has counted this fall already
    world.GetTime().timeScale = 1.4f;
    PlayerController::PlayerFall(world).Raise();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], c.offered ? GameEvent::PreGameOver : GameEvent::GameOver);
    EXPECT_EQ(world.GetTime().timeScale, c.offered ? 1.4f : 1.0f);  // game over undoes the speed-up
  }
}

// Two games in one process, as the tests run them: each world's events reach its own components
// only, so a run played in one leaves the other where it stood.
TEST_F(MainScene, ARunInOneWorldIsHeardInThatWorldOnly) {
  struct Other final : MainScene {
    void TestBody() override {}
  } other;
  std::vector<GameEvent> here, there;
  const engine::Connection hearing = GameManager::NewGameEvent(world).Add([&](GameEvent e) { here.push_back(e); });
  const engine::Connection overThere =
      GameManager::NewGameEvent(other.world).Add([&](GameEvent e) { there.push_back(e); });
  Game().StartGame(2);
  for (int i = 0; i < 20; ++i) ScoreManager::Instance(world)->AddScore(1);
  ASSERT_TRUE(StepUntil([&] { return !Ball().isRunning; }));
  EXPECT_EQ(here, (std::vector<GameEvent>{GameEvent::Start, GameEvent::GameOver}));
  EXPECT_TRUE(there.empty());
  EXPECT_FALSE(other.Ball().isRunning);
  EXPECT_EQ(other.Game().gameOverCount, 0);          // its own ball never fell
  EXPECT_EQ(other.world.GetTime().timeScale, 1.0f);  // twenty points sped up this world only
  EXPECT_EQ(ScoreManager::Instance(other.world)->Score(), 0);
}

TEST_F(MainScene, AFallWithoutTapsEndsTheRunAndRestartReloadsAfterTheDelayInGameTime) {
  Game().StartGame(2);
  ASSERT_TRUE(StepUntil([&] { return !Ball().isRunning; }));
  EXPECT_EQ(Game().gameOverCount, 1);
  const int loads = world.SceneLoadCount();
  world.GetTime().timeScale = 0.5f;
  Game().RestartGame(0.2f);
  Frames(23);  // 0.4 s of real time at half speed
  EXPECT_EQ(world.SceneLoadCount(), loads);
  Frames(2);
  EXPECT_EQ(world.SceneLoadCount(), loads + 1);
  world.Step();
  EXPECT_EQ(Game().gameOverCount, 0);  // a fresh controller
  EXPECT_FALSE(Ball().isRunning);
}

TEST_F(MainScene, TheThemeColourLandsExactlyOnItsTarget) {
  // Channels whose straight blend rounds a hair off the end: 0.7 to 0.1 would stop at 0.100000024.
  const engine::Color target{0.1f, 0.3f, 0.9f, 0.1f};
  Game().gradient = engine::Gradient({{0.0f, target}});
  Game().currentColor = {0.7f, 0.9f, 0.2f, 0.7f};
  ScoreManager::ScoreUpdated(world).Raise(10);  // every tenth point shifts the colour
  Frames(61);
  const auto [plane, bridge] = PathFor(Game(), target);
  EXPECT_EQ(Game().bridgeMaterial->GetColor(), bridge);
  EXPECT_EQ(Game().planeMaterial->GetColor(), plane);
}

TEST_F(MainScene, EveryTenthPointShiftsTheThemeColourOverOneSecond) {
  Game().StartGame(0);
  const engine::Color start = Game().bridgeMaterial->GetColor();
  for (int i = 1; i <= 9; ++i) ScoreManager::Instance(world)->AddScore(1);
  world.Step();
  EXPECT_EQ(Game().bridgeMaterial->GetColor(), start);
  ScoreManager::Instance(world)->AddScore(1);
  const engine::Color target = Game().currentColor;
  EXPECT_NE(target, start);
  Frames(61);
  EXPECT_EQ(Game().bridgeMaterial->GetColor(), PathFor(Game(), target).second);
}

TEST_F(MainScene, TheManagerListensWhileActiveAndHearsTheBallUntilEitherIsGone) {
  GameManager& game = Game();
  PlayerController& ball = Ball();
  game.SetEnabled(false);
  EXPECT_EQ(PlayerController::PlayerFall(world).Count(), 0u);
  EXPECT_EQ(ball.NewPath.Count(), 1u);  // the ball's segments are heard, active or not
  game.SetEnabled(true);
  EXPECT_EQ(PlayerController::PlayerFall(world).Count(), 1u);

  world.DestroyImmediate(&game.Object());
  EXPECT_EQ(ball.NewPath.Count(), 0u);
  world.Step();           // frees the manager
  ball.NewPath.Raise(0);  // and reaches no one

  // The other order: the manager's connection outlives the ball and its event.
  world.LoadSceneNow("Main");
  world.Step();
  GameManager& next = Game();
  world.DestroyImmediate(&Ball().Object());
  world.Step();
  world.DestroyImmediate(&next.Object());
  world.Step();
}

TEST_F(MainScene, TheCrossPromotionsExitAsksTheLeaderboardsForOneQuietSignIn) {
  // The scene's own promotion, switched off here, has ended at its start.
  EXPECT_EQ(phone.leaderboards.QuietSignIns(), 1);
  CrossPromotionManager::PopupExit(world).Raise();
  EXPECT_EQ(phone.leaderboards.QuietSignIns(), 2);
  EXPECT_TRUE(phone.leaderboards.IsSignedIn());
}

}  // namespace
}  // namespace quintara
