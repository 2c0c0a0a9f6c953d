// The app's pause in "Main": the pause screen shows over the last frame exactly while paused, and a
// game paused again and again plays on exactly as one never paused, with no game event of its own.
#include "game/ui/pause_overlay.h"

#include <utility>

#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_commands.h"
#include "game/autoplay/autoplay_bot.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {
using testing::MainScene;

// A world's play as far as a player could tell.
struct Played {
  double time;
  uint64_t frames;
  engine::Vec3 ball;
  int score;
  int gems;
  int falls;
  int runs;
  int sceneLoads;
  float timeScale;
  bool operator==(const Played&) const = default;
};

Played PlayedIn(engine::World& world, const AutoplayBot& bot) {
  const PlayerController& ball = *GameManager::Instance(world)->playerController;
  return {world.GetTime().time,
          world.GetTime().frameCount,
          ball.GetTransform().Position(),
          ScoreManager::Instance(world)->Score(),
          GemManager::Instance(world)->CollectedGems(),
          bot.Falls(),
          bot.RunsStarted(),
          world.SceneLoadCount(),
          world.GetTime().timeScale};
}

// "Main" in a world of its own, made where the test wants it.
struct OtherMain final : MainScene {
  void TestBody() override {}
};

engine::GameObject* PauseScreen(engine::World& world) {
  return world.Find("PauseOverlay")->GetComponent<PauseOverlay>()->screen.Get();
}

// The same play twice, in a world each: once straight through, once paused again and again.
// A pause that ends during a run adds a count-in, whose frames stand still: left out, the paused
// game's frames are those of the one never paused.
TEST(PauseInMainTest, AGamePausedAgainAndAgainPlaysOnExactlyAsOneNeverPausedOnceItsCountInsAreLeftOut) {
  constexpr int MAX_FRAMES = 60 * 600;
  const AutoplayDesc botDesc{.mode = GameMode::Normal, .stopTappingAtScore = 12, .claimRewards = false};
  // Same seed, same bot: runs, taps, swings, falls, the restart delay and scene reloads. It plays
  // until the bot has fallen twice and started the run after, so that the pauses fall on falls
  // and restarts too, however long the runs last with this compiler's and libraries' arithmetic.
  std::vector<Played> neverPaused;
  {
    OtherMain main;
    AutoplayBot bot(main.world, botDesc);
    main.world.GetInput().AddSource(&bot);
    while (std::ssize(neverPaused) < MAX_FRAMES && (bot.Falls() < 2 || bot.RunsStarted() <= bot.Falls())) {
      main.world.Step();
      neverPaused.push_back(PlayedIn(main.world, bot));
    }
    main.world.GetInput().RemoveSource(&bot);
    ASSERT_GE(bot.Falls(), 2) << "the bot, which stops tapping at score 12, fell fewer than twice in 10 minutes";
  }
  const int FRAMES = static_cast<int>(neverPaused.size());

  OtherMain main;
  AutoplayBot bot(main.world, botDesc);
  main.world.GetInput().AddSource(&bot);
  std::vector<GameEvent> events;
  const engine::Connection recording = GameManager::NewGameEvent(main.world).Add([&](GameEvent e) {
    if (e == GameEvent::Paused || e == GameEvent::Resumed) events.push_back(e);
  });
  int countIns = 0;
  int pausedAt = 0;
  for (int frame = 1; frame <= FRAMES;) {
    if (frame % 37 == 0 && std::exchange(pausedAt, frame) != frame) {
      main.world.SetPaused(true);
      ASSERT_TRUE(PauseScreen(main.world)->ActiveInHierarchy());
      const Played before = PlayedIn(main.world, bot);
      main.Frames(5);  // the loop may try: nothing moves
      ASSERT_EQ(PlayedIn(main.world, bot), before);
      main.world.SetPaused(false);
      ASSERT_FALSE(PauseScreen(main.world)->ActiveInHierarchy());
      countIns += main.world.GetTime().Held() ? 1 : 0;
    }
    const bool still = main.world.GetTime().Held();  // a count-in's frame: the game stands still
    main.world.Step();
    if (still) continue;
    Played played = PlayedIn(main.world, bot);
    played.frames = neverPaused[frame - 1].frames;
    ASSERT_EQ(played, neverPaused[frame - 1]) << "frame " << frame;
    ++frame;
  }
  EXPECT_GT(countIns, 5) << "pauses during runs count in";
  EXPECT_TRUE(events.empty());
  main.world.GetInput().RemoveSource(&bot);
}

TEST_F(MainScene, ThePauseScreenIsDrawnOverTheLastFrameAboveEveryCanvas) {
  engine::RenderFrame frame;
  engine::BuildUiCommands(world, frame);
  const size_t playing = frame.ui.size();
  for (const engine::UiCommand& command : frame.ui) EXPECT_NE(frame.Text(command), "PAUSED");

  world.SetPaused(true);
  frame.Clear();
  engine::BuildUiCommands(world, frame);
  ASSERT_GT(frame.ui.size(), playing);
  // The game's own draws come first, unchanged; the screen's follow: the dim over the whole window,
  // then the sign and the two labels.
  const engine::UiCommand& dim = frame.ui[playing];
  EXPECT_EQ(dim.kind, engine::UiCommandKind::Quad);
  EXPECT_EQ(dim.rect.width, static_cast<float>(world.GetScreen().width));
  EXPECT_EQ(dim.rect.height, static_cast<float>(world.GetScreen().height));
  EXPECT_GT(dim.color.a, 0.3f);
  EXPECT_LT(dim.color.a, 0.9f) << "the frame left behind still shows";
  EXPECT_EQ(frame.Text(frame.ui[frame.ui.size() - 2]), "PAUSED");
  EXPECT_EQ(frame.Text(frame.ui.back()), "Tap to resume");

  world.SetPaused(false);
  frame.Clear();
  engine::BuildUiCommands(world, frame);
  EXPECT_EQ(frame.ui.size(), playing);
}

}  // namespace
}  // namespace quintara
