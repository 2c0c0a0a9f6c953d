// A recorded session in "Main" plays back on a fresh world frame for frame: the bot's presses
// without the bot pressing, the app's pauses, a changing screen, the SDK's answers and messages,
// steps that are not fixed and the date's jumps. A replay that cannot play the same says where
// it parted and in what.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/world_platform.h"
#include "engine/store/world_store.h"
#include "engine/ui/ui_input.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/core/game_manager.h"
#include "game/core/gem_manager.h"
#include "game/core/player_controller.h"
#include "game/foundation/date_time.h"
#include "game/replay/replay_player.h"
#include "game/replay/replay_reader.h"
#include "game/replay/replay_recorder.h"
#include "game/scenes/scenes.h"
#include "game/services/cross_promotion_settings.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// Counts the app's pauses, as the game's components are told of them.
struct Pauses final : engine::WorldExtension {
  explicit Pauses(engine::World& /*world*/) {}
  void Paused(bool paused) override { count += paused ? 1 : 0; }
  int count = 0;
};

// What a session is: a bot or a script, and what the test does before each frame (frame: the
// number of the frame about to be played).
struct Script {
  std::optional<AutoplayDesc> bot;
  int frames = 600;
  float fixedStep = STEP;
  engine::Clock* clock = nullptr;           // with no fixed step
  engine::WallClock* systemDate = nullptr;  // with no fixed step: the date the run follows
  std::function<void(engine::World&, platform::DesktopPlatform&, engine::ScriptedInput&, std::uint64_t)> before;
};

// What a session came to.
struct Outcome {
  std::vector<std::pair<std::string, engine::StoredValue>> store;
  std::vector<int> botCounts;
  std::int64_t date = 0;
  double time = 0.0, realTime = 0.0;
  int pauses = 0;
  engine::Screen screen;
  std::string divergence;
};

// The world of a session, set up as the app sets up its runs: the SDK's answers through the
// world's messages on the live one only, the recorder's or player's input after the bot's.
struct Session {
  platform::DesktopPlatform phone;
  engine::ScriptedInput script;
  std::optional<AutoplayBot> bot;
  std::optional<engine::World> world;

  void Open(const engine::WorldDesc& desc, engine::ActivityBridge* activity, bool live,
            const std::optional<AutoplayDesc>& botDesc) {
    engine::log::SetQuiet(true);
    world.emplace(desc);
    engine::PlatformServices services = phone.Services();
    services.activity = activity;
    engine::SetPlatformServices(*world, services);
    phone.activity.SupplyVideos(platform::VideoSupply::Available);
    if (live) phone.activity.AnswerThrough(&world->Messages());
    CrossPromotionSettings::Set(*world, {.enabled = false});
    world->SetUiInputHandler(engine::UiInput{});
    scene::RegisterScenes(*world);
    if (botDesc) bot.emplace(*world, *botDesc);
    world->Extension<Pauses>();
    if (live) world->GetInput().AddSource(&script);
    if (live && bot) world->GetInput().AddSource(&*bot);
  }
  Outcome Observe() {
    Outcome outcome;
    outcome.store = engine::Store(*world).Values();
    if (bot)
      outcome.botCounts = {
          bot->RunsStarted(), bot->Falls(),           bot->ContinuesByGems(), bot->ContinuesByVideo(),
          bot->GameOvers(),   bot->RewardsCredited(), bot->GiftsClaimed(),    bot->DailyRewardsClaimed()};
    outcome.date = world->GetWallClock().UtcMicroseconds();
    outcome.time = world->GetTime().time;
    outcome.realTime = world->GetTime().unscaledTime;
    outcome.pauses = world->Extension<Pauses>().count;
    outcome.screen = world->GetScreen();
    return outcome;
  }
  ~Session() { engine::log::SetQuiet(false); }
};

ReplaySetup SetupOf(const Script& s) {
  return {.gameVersion = "test",
          .seed = 7,
          .startUtcMicroseconds = 1'798'113'600'000'000,  // 2026-12-24 12:00:00 UTC
          .utcOffsetSeconds = 3600,
          .fixedStep = s.fixedStep};
}

std::pair<std::vector<std::uint8_t>, Outcome> Record(const Script& s) {
  Session session;
  ReplayRecorder recorder({.setup = SetupOf(s), .systemDate = s.systemDate});
  session.Open({.seed = 7, .fixedStep = s.fixedStep, .clock = s.clock, .wallClock = recorder.Date()},
               recorder.Answering(session.phone.activity), true, s.bot);
  engine::World& world = *session.world;
  recorder.Attach(world);
  world.GetInput().AddSource(&recorder);
  world.LoadSceneNow("Main");
  for (int i = 0; i < s.frames; ++i) {
    if (s.before) s.before(world, session.phone, session.script, world.GetTime().frameCount + 1);
    world.Step();
    recorder.AfterStep(world);
  }
  std::vector<std::uint8_t> bytes = recorder.Finish(world);
  return {std::move(bytes), session.Observe()};
}

// `change` may alter the replay before it plays, as a damaged or doctored file would.
Outcome Replay(const std::vector<std::uint8_t>& bytes, const std::optional<AutoplayDesc>& bot,
               const std::function<void(quintara::Replay&)>& change = {}) {
  std::string error;
  std::optional<quintara::Replay> replay = ReadReplay(bytes, error);
  EXPECT_TRUE(replay) << error;
  if (!replay) return {};
  if (change) change(*replay);
  Session session;
  ReplayPlayer player(std::move(*replay));
  session.Open({.seed = player.Setup().seed,
                .fixedStep = player.Setup().fixedStep,
                .clock = player.StepClock(),
                .wallClock = player.Date()},
               player.Answering(session.phone.activity), false, bot);
  engine::World& world = *session.world;
  player.Attach(world);
  if (session.bot) player.Watch(*session.bot);
  world.GetInput().AddSource(&player);
  world.LoadSceneNow("Main");
  while (player.BeforeStep(world)) {
    world.Step();
    player.AfterStep(world);
  }
  player.Finish(world);
  Outcome outcome = session.Observe();
  outcome.divergence = player.Divergence();
  return outcome;
}

void ExpectSame(const Outcome& recorded, const Outcome& replayed) {
  EXPECT_EQ(replayed.divergence, "");
  EXPECT_EQ(replayed.store, recorded.store);
  EXPECT_EQ(replayed.botCounts, recorded.botCounts);
  EXPECT_EQ(replayed.date, recorded.date);
  EXPECT_EQ(replayed.time, recorded.time);
  EXPECT_EQ(replayed.realTime, recorded.realTime);
  EXPECT_EQ(replayed.pauses, recorded.pauses);
  EXPECT_EQ(replayed.screen.width, recorded.screen.width);
  EXPECT_EQ(replayed.screen.height, recorded.screen.height);
}

// Three minutes of a bot that falls on purpose: runs, falls, continues by gems and by video (the
// SDK's answers), the daily reward, restarts and a pause, all of it the bot's presses alone.
TEST(ReplayRoundTrip, ABotSessionPlaysBackWithoutTheBotPressing) {
  // Sent away and back in the middle of a run: the count-in after it plays again too.
  bool away = false;
  const Script s{
      .bot = AutoplayDesc{.mode = GameMode::Normal, .stopTappingAtScore = 6},
      .frames = 60 * 180,
      .before = [&away](engine::World& world, platform::DesktopPlatform&, engine::ScriptedInput&, std::uint64_t frame) {
        const GameManager* game = GameManager::Instance(world);
        if (away || frame < 1500 || game == nullptr || !game->playerController->isRunning) return;
        away = true;
        world.SetPaused(true);
        world.SetPaused(false);
      }};
  const auto [bytes, recorded] = Record(s);
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(recorded.botCounts.size(), 8u);
  EXPECT_GT(recorded.botCounts[1], 3) << "falls";
  EXPECT_GT(recorded.botCounts[2], 0) << "continues by gems";
  EXPECT_GT(recorded.botCounts[3], 0) << "continues by video";
  EXPECT_EQ(recorded.pauses, 1);
  ExpectSame(recorded, Replay(bytes, s.bot));
  // Without the bot watching, the same game plays; only the bot's own counts are missing.
  Outcome unwatched = Replay(bytes, std::nullopt);
  EXPECT_EQ(unwatched.divergence, "");
  EXPECT_EQ(unwatched.store, recorded.store);
}

// A scripted session not on a fixed step, with what only a window's run meets: steps of every
// kind (the clock's ticks, others, a stall longer than a step may be), the app sent away and
// back, a resize, a key held, the date set forward while away, and the SDK changing an answer.
TEST(ReplayRoundTrip, WhatReachesTheGameBetweenFramesAndFromOutsideIsPlayedBack) {
  engine::ManualClock clock;
  engine::ManualWallClock system(1'798'113'600'000'000, 3600);
  constexpr std::array<double, 5> STEPS = {17.0 / 2048.0, 1.0 / 60.0, 1.0 / 61.0, 34.0 / 2048.0, 0.0};
  const Script s{.frames = 900,
                 .fixedStep = 0.0f,
                 .clock = &clock,
                 .systemDate = &system,
                 .before = [&](engine::World& world, platform::DesktopPlatform& phone, engine::ScriptedInput& script,
                               std::uint64_t frame) {
                   const double step = frame == 400 ? 2.0 : STEPS[frame % STEPS.size()];
                   clock.Advance(step);
                   system.Advance(step);
                   if (frame == 30) script.TapNextFrame({360.0f, 1100.0f});
                   if (frame == 100) script.HoldKey(engine::Key::Space, 100, 130);
                   if (frame == 200) {
                     world.SetPaused(true);
                     system.Advance(7200.0);  // two hours away
                     world.SetPaused(false);
                   }
                   if (frame == 300) world.GetScreen() = {405, 720};
                   if (frame == 500) phone.activity.SetFlag("getVideoFlag", false);
                 }};
  const auto [bytes, recorded] = Record(s);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(recorded.pauses, 1);
  EXPECT_GT(recorded.date, 1'798'113'600'000'000 + 7'200'000'000) << "the date followed the system's";
  ExpectSame(recorded, Replay(bytes, std::nullopt));
}

TEST(ReplayRoundTrip, AReplayThatPartsFromItsRecordingSaysWhereAndInWhat) {
  // A run that falls at once, so the game asks the SDK whether a video would continue it.
  const Script s{.bot = AutoplayDesc{.mode = GameMode::Simple, .stopTappingAtScore = 0}, .frames = 1800};
  const std::vector<std::uint8_t> bytes = Record(s).first;
  const struct {
    const char* name;
    std::function<void(quintara::Replay&)> change;
    const char* divergence;
  } cases[] = {
      {"another seed", [](quintara::Replay& r) { r.setup.seed = 8; }, "frame 60: "},
      {"other gems", [](quintara::Replay& r) { r.setup.store.emplace_back(GemManager::GEMS, 7); },
       "frame 60: the game's state differs from the recorded run's in: gems"},
      {"a changed last state", [](quintara::Replay& r) { r.last.parts[3] ^= 1; }, "frame 1800: "},
      {"an answer of another method",
       [](quintara::Replay& r) {
         r.events.insert(r.events.begin(),
                         {.frame = 0, .data = AnswerEvent{.index = 0, .method = "noSuchMethod", .answer = true}});
       },
       "the SDK was asked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome replayed = Replay(bytes, s.bot, c.change);
    EXPECT_NE(replayed.divergence.find(c.divergence), std::string::npos) << replayed.divergence;
  }
}

}  // namespace
}  // namespace quintara
