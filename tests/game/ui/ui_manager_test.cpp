// The screens of "Main" driven by presses: a run from the start menu to the restart, the prices of
// continues, a continue granted only while it is on offer, the endless lock, the switches, the
// daily reward's draw, the buttons of screens not built yet, and a late tap.
#include <algorithm>

#include "engine/audio/silent_audio_backend.h"
#include "engine/audio/world_audio.h"
#include "engine/store/world_store.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/scenes/main_screens_values.h"
#include "game/sound/sound_manager.h"
#include "game/texts/texts.h"
#include "game/ui/count_in.h"
#include "game/ui/pause_overlay.h"
#include "game/ui/price_tag.h"
#include "game/ui/rewarded_video_request.h"
#include "game/ui/tip_box.h"
#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {
using testing::MainScreens;
namespace button = scene::button;

constexpr double FRAME = 1.0 / 60.0;

TEST_F(MainScreens, ARunGoesFromTheStartMenuToTheGameOverMenuAndRestarts) {
  UIManager& ui = UI();
  // The daily reward button shows with the gift button.
  for (const engine::ObjectRef* on : {&ui.header, &ui.titleHeader, &ui.tapToStart, &ui.characterSelectBtn,
                                      &ui.RewardBtn, &ui.dailyRewardBtn, &ui.soundButtons, &ui.musicButtons}) {
    EXPECT_TRUE(Shown(*on)) << (*on)->Name();
  }
  for (const engine::ObjectRef* off :
       {&ui.tapToContinue, &ui.menuButtons, &ui.continueLostGame, &ui.videoPanel, &ui.rewardUI}) {
    EXPECT_FALSE(Shown(*off)) << (*off)->Name();
  }
  EXPECT_FALSE(ui.score->Object().ActiveSelf());
  EXPECT_FALSE(ui.title->Object().ActiveSelf());

  StartRun(GameMode::Simple);
  EXPECT_TRUE(Ball().isRunning);
  EXPECT_EQ(SentEvents().back(), "level_1");
  EXPECT_TRUE(Shown(ui.header));
  EXPECT_TRUE(ui.score->Object().ActiveInHierarchy());
  for (const engine::ObjectRef* off : {&ui.titleHeader, &ui.tapToStart, &ui.characterSelectBtn, &ui.RewardBtn,
                                       &ui.dailyRewardBtn, &ui.soundButtons, &ui.musicButtons}) {
    EXPECT_FALSE(Shown(*off)) << (*off)->Name();
  }

  ASSERT_TRUE(Fall());
  EXPECT_EQ(Count(GameEvent::PreGameOver), 1);
  EXPECT_TRUE(Shown(ui.continueLostGame));
  EXPECT_TRUE(ui.IsContinueOffered());

  Press(button::DECLINE);
  ASSERT_EQ(Count(GameEvent::GameOver), 1);
  const double over = Now();
  EXPECT_FALSE(ui.IsContinueOffered());
  EXPECT_TRUE(Shown(ui.continueLostGame));  // for the half second before the menu
  ASSERT_TRUE(StepUntil([&] { return Shown(ui.menuButtons); }));
  EXPECT_NEAR(Now() - over, UIManager::GAME_OVER_UI_DELAY, FRAME * 1.01);
  EXPECT_FALSE(Shown(ui.continueLostGame));
  EXPECT_TRUE(Shown(ui.header));
  EXPECT_TRUE(ui.score->Object().ActiveInHierarchy());

  const int loads = world.SceneLoadCount();
  Press(button::RESTART);
  const double pressed = Now();
  ASSERT_TRUE(StepUntil([&] { return world.SceneLoadCount() != loads; }));
  EXPECT_NEAR(Now() - pressed, UIManager::RESTART_DELAY, FRAME * 1.01);
  world.Step();
  EXPECT_TRUE(Shown(UI().tapToStart));
  EXPECT_FALSE(Ball().isRunning);
}

TEST_F(MainScreens, ContinuesCostFiftyThenAHundredAndTheThirdFallEndsTheRun) {
  UIManager& ui = UI();
  StartRun(GameMode::Normal);
  ASSERT_TRUE(Fall());
  const engine::Text& price = *Find("Label", Find(button::CONTINUE_BY_GEMS))->GetComponent<engine::Text>();
  EXPECT_EQ(price.text, "50");

  // Short: the price reads out of reach, and a tap charges nothing, says why in the tip box and
  // points to the video; the offer goes on.
  const PriceTag& tag = *ui.continuePrice;
  const auto colour = [](const engine::Graphic& g) { return engine::Vec3(g.color.r, g.color.g, g.color.b); };
  const auto ofColour = [](const engine::Color& c) { return engine::Vec3(c.r, c.g, c.b); };
  SetGems(49);
  Frames(1);
  EXPECT_EQ(colour(*tag.face), ofColour(scene::look::SHORT_BUTTON));
  EXPECT_EQ(colour(price), ofColour(scene::look::SHORT_TEXT));
  Press(button::CONTINUE_BY_GEMS);
  EXPECT_EQ(Gems(), 49);
  EXPECT_TRUE(ui.IsContinueOffered());
  const TipBox& tip = *TipBox::Instance(world);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  EXPECT_EQ(tip.msgText->text, Localized(world, TextId::GEMS_SHORT_VIDEO));

  SetGems(200);
  Frames(1);
  EXPECT_EQ(colour(*tag.face), ofColour(scene::look::LIGHT_BUTTON));
  EXPECT_EQ(colour(price), ofColour(scene::look::INK));
  Press(button::CONTINUE_BY_GEMS);
  EXPECT_EQ(Gems(), 150);
  EXPECT_EQ(SentEvents().back(), "convery_cost_diamond");
  EXPECT_FALSE(Shown(ui.continueLostGame));
  EXPECT_TRUE(Shown(ui.tapToContinue));
  EXPECT_FALSE(Ball().isRunning);  // back on its last plane, waiting

  Press(button::CONTINUE);
  EXPECT_TRUE(Ball().isRunning);
  EXPECT_EQ(Ball().speed, 11.0f);
  EXPECT_FALSE(Shown(ui.tapToContinue));

  ASSERT_TRUE(Fall());
  EXPECT_EQ(price.text, "100");
  EXPECT_EQ(tag.price, 100);
  SetGems(120);  // what the ball picked up meanwhile aside
  Press(button::CONTINUE_BY_GEMS);
  EXPECT_EQ(Gems(), 20);
  Press(button::CONTINUE);

  ASSERT_TRUE(Fall());
  EXPECT_FALSE(Shown(ui.continueLostGame));
  EXPECT_EQ(Count(GameEvent::PreGameOver), 2);
  EXPECT_EQ(Count(GameEvent::GameOver), 1);
}

TEST_F(MainScreens, WithoutAVideoNoContinueIsOffered) {
  Videos(platform::VideoSupply::None);
  StartRun(GameMode::Simple);
  ASSERT_TRUE(Fall());
  EXPECT_FALSE(Shown(UI().continueLostGame));
  EXPECT_EQ(Count(GameEvent::GameOver), 1);
  EXPECT_TRUE(StepUntil([&] { return Shown(UI().menuButtons); }, 40));
}

TEST_F(MainScreens, AContinueByVideoIsGrantedWhenTheVideoFinishes) {
  UIManager& ui = UI();
  StartRun(GameMode::Simple);
  ASSERT_TRUE(Fall());
  const engine::LogCapture log;
  Press(button::CONTINUE_BY_VIDEO);
  EXPECT_TRUE(log.Contains("ResumeLostGameByAds:看广告复活游戏"));
  world.Step();  // the answer comes a frame later
  EXPECT_TRUE(Shown(ui.tapToContinue));
  EXPECT_EQ(SentEvents().back(), "level_1");  // nothing charged

  // A video that fails leaves the offer open and its countdown running.
  Press(button::CONTINUE);
  ASSERT_TRUE(Fall());
  Videos(platform::VideoSupply::Fail);
  Press(button::CONTINUE_BY_VIDEO);
  world.Step();
  EXPECT_TRUE(ui.IsContinueOffered());
  EXPECT_TRUE(Shown(ui.continueLostGame));
  EXPECT_FALSE(Shown(ui.tapToContinue));
}

// A continue is granted once, only while its offer is open: late taps and late videos neither
// charge nor put the ball back.
TEST_F(MainScreens, AContinueIsGrantedOnlyWhileItIsOnOffer) {
  UIManager& ui = UI();
  StartRun(GameMode::Simple);
  ASSERT_TRUE(Fall());
  SetGems(500);  // the ball stands still from here on: only continues change the wallet

  // A gem tap while a video is on its way: nothing charged; the video then grants the continue.
  ui.ResumeLostGameByAds();
  ui.ResumeLostGameByCoin();
  EXPECT_EQ(Gems(), 500);
  world.Step();
  EXPECT_TRUE(Shown(ui.tapToContinue));
  ui.ResumeLostGameByCoin();  // granted already
  EXPECT_EQ(Gems(), 500);

  // A video that finishes after the offer was declined.
  Press(button::CONTINUE);
  ASSERT_TRUE(Fall());
  SetGems(500);
  ui.ResumeLostGameByAds();
  ui.EndGame();
  world.Step();
  EXPECT_FALSE(Shown(ui.tapToContinue));
  EXPECT_FALSE(Ball().isRunning);

  // Taps on the panel still shown after declining: no charge, no second game over.
  Press(button::CONTINUE_BY_GEMS);
  Press(button::DECLINE);
  Press(button::CONTINUE_BY_VIDEO);
  world.Step();
  EXPECT_EQ(Gems(), 500);
  EXPECT_FALSE(Shown(ui.tapToContinue));
  EXPECT_EQ(Count(GameEvent::GameOver), 1);
  ASSERT_TRUE(StepUntil([&] { return Shown(ui.menuButtons); }, 40));
  Frames(400);  // the declined offer's countdown would have run out meanwhile
  EXPECT_EQ(Count(GameEvent::GameOver), 1);
}

// A finger that went down before a screen appeared never presses that screen's buttons: a late
// tap at a fall lands on the continue panel without buying anything.
TEST_F(MainScreens, APressThatBeganBeforeAScreenAppearedNeverClicksIt) {
  struct Finger final : engine::InputSource {
    bool down = false, held = false, up = false;
    engine::Vec2 at{0.0f};
    void Sample(engine::InputState& state, engine::World&) override {
      state.pointerDown = std::exchange(down, false);
      state.pointerUp = std::exchange(up, false);
      state.pointerHeld = held;
      state.pointerPosition = at;
    }
  } finger;
  StartRun(GameMode::Simple);
  world.GetInput().AddSource(&finger);
  finger.at = CentreOf(*Find(button::CONTINUE_BY_GEMS));  // where it will be once shown
  finger.down = finger.held = true;
  ASSERT_TRUE(Fall());
  ASSERT_TRUE(Shown(UI().continueLostGame));
  SetGems(100);
  finger.held = false;
  finger.up = true;  // over the gem button now
  world.Step();
  world.GetInput().RemoveSource(&finger);
  EXPECT_EQ(Gems(), 100);
  EXPECT_TRUE(UI().IsContinueOffered());
  Press(button::CONTINUE_BY_GEMS);  // a tap that begins on it does
  EXPECT_EQ(Gems(), 50);
}

TEST_F(MainScreens, SwitchesShowTheirFaceFromTheStoreAtOnce) {
  struct Case {
    const char* on;
    const char* off;
    const char* key;
    int storedOff;
  };
  UIManager& ui = UI();
  for (const Case& c :
       {Case{button::SOUND_ON, button::SOUND_OFF, SoundManager::MUTE_PREF_KEY, SoundManager::MUTED},
        Case{button::MUSIC_ON, button::MUSIC_OFF, SoundManager::MUSIC_PREF_KEY, SoundManager::MUSIC_OFF}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(Shown(Find(c.on)));
    EXPECT_FALSE(Shown(Find(c.off)));
    Press(c.on);
    EXPECT_EQ(engine::Store(world).GetInt(c.key, -1), c.storedOff);
    EXPECT_FALSE(Shown(Find(c.on)));
    EXPECT_TRUE(Shown(Find(c.off)));
    Press(c.off);
    EXPECT_NE(engine::Store(world).GetInt(c.key, -1), c.storedOff);
    EXPECT_TRUE(Shown(Find(c.on)));
  }
  EXPECT_TRUE(Shown(ui.soundOnBtn) && Shown(ui.musicOnBtn));

  // The mute silences the music too: the music switch shows it silenced, faded, while muted, and
  // still keeps its own setting for when the sound comes back.
  const auto faded = [](const engine::ObjectRef& face) {
    return face->GetComponent<engine::Button>()->normalColor.a < 1.0f;
  };
  Press(button::SOUND_ON);
  EXPECT_TRUE(Shown(ui.musicOffBtn));
  EXPECT_FALSE(Shown(ui.musicOnBtn));
  EXPECT_TRUE(faded(ui.musicOffBtn));
  Press(button::MUSIC_OFF);
  EXPECT_EQ(engine::Store(world).GetInt(SoundManager::MUSIC_PREF_KEY, -1), SoundManager::MUSIC_OFF);
  EXPECT_TRUE(Shown(ui.musicOffBtn));
  Press(button::SOUND_OFF);
  EXPECT_TRUE(Shown(ui.musicOffBtn)) << "the music's own setting: off";
  EXPECT_FALSE(faded(ui.musicOffBtn));
}

TEST_F(MainScreens, ButtonsOfScreensNotBuiltYetSaySoAndTheGameOverMenuOpensTheShop) {
  const engine::LogCapture log;
  EXPECT_EQ(Gems(), 100);
  Videos(platform::VideoSupply::None);
  StartRun(GameMode::Simple);
  ASSERT_TRUE(Fall());
  ASSERT_TRUE(StepUntil([&] { return Shown(UI().menuButtons); }));
  Press(button::LEADERBOARD);
  EXPECT_TRUE(log.Contains("ShowLeaderboard called :显示排行榜"));
  EXPECT_EQ(phone.leaderboards.BoardsShown(), 1);
  // The SDK's receiver logs its own start at error level; nothing else may.
  for (const engine::LogCapture::Line& line : log.Lines()) {
    EXPECT_TRUE(line.level != engine::LogLevel::Error || line.text.starts_with("Callback->")) << line.text;
  }
  EXPECT_EQ(world.ActiveSceneName(), "Main");

  Press(button::SHOP);
  EXPECT_EQ(world.ActiveSceneName(), "Shop");
}

// The daily reward button shows with the start menu: due at once on a fresh install, it pays
// through the reward panel and then counts down the half hour to the next one.
TEST_F(MainScreens, TheDailyRewardIsPaidWhenDueAndThenCountsDownHalfAnHour) {
  engine::GameObject& daily = *UI().dailyRewardBtn;
  const engine::Animator& pulse = *daily.GetComponent<engine::Animator>();
  const std::string& label = UI().dailyRewardBtnText->text;
  Frames(1);
  EXPECT_EQ(label, Localized(world, TextId::DAILY_REWARD_DUE));
  EXPECT_TRUE(pulse.IsInState("Active"));
  Press(button::DAILY_REWARD);
  EXPECT_TRUE(Shown(UI().rewardUI));
  EXPECT_EQ(label, "00:30:00") << "in the frame of the claim";
  Frames(1);
  EXPECT_EQ(label, "00:29:59");
  EXPECT_TRUE(pulse.IsInState("Inactive"));
  EXPECT_TRUE(engine::Store(world).HasKey(DailyRewardController::NextRewardTimePPK));
  ASSERT_TRUE(StepUntil([&] { return !Shown(UI().rewardUI); }));
  const int paid = Gems() - 100;
  EXPECT_TRUE(paid == 10 || paid == 15 || paid == 20) << paid;
  // Counting down it looks quiet, not like a reward waiting, and a tap says when the next is due.
  EXPECT_EQ(daily.GetComponent<engine::Image>()->color, scene::look::COUNTING);
  Press(button::DAILY_REWARD);
  EXPECT_FALSE(Shown(UI().rewardUI)) << "not due again yet";
  EXPECT_EQ(Gems(), 100 + paid);
  const TipBox& tip = *TipBox::Instance(world);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  EXPECT_TRUE(tip.msgText->text.starts_with("NEXT REWARD IN 2")) << tip.msgText->text;
  StartRun(GameMode::Simple);
  EXPECT_FALSE(Shown(UI().dailyRewardBtn)) << "off the game screen";
}

// The back key closes what is open first: a panel, then the continue offer (declined); during a
// run it pauses; on the game-over menu it goes to the start menu; only on the start menu is it the
// SDK's, to ask whether to quit.
TEST_F(MainScreens, TheBackKeyClosesWhatIsOpenFirstAndAsksToQuitOnlyOnTheStartMenu) {
  UIManager& ui = UI();
  Press(button::DAILY_REWARD);
  ASSERT_TRUE(Shown(ui.rewardUI));
  Back();
  EXPECT_FALSE(Shown(ui.rewardUI));
  StartRun(GameMode::Difficulty);
  ASSERT_TRUE(Shown(ui.videoPanel));
  Back();
  EXPECT_FALSE(Shown(ui.videoPanel));
  EXPECT_EQ(CallsOf("exit"), 0);
  Back();
  EXPECT_EQ(CallsOf("exit"), 1) << "the start menu hands the exit to the SDK";

  StartRun(GameMode::Normal);
  Back();
  const PauseOverlay& pause = *world.FindComponent<PauseOverlay>();
  EXPECT_TRUE(pause.GamePaused());
  EXPECT_TRUE(Ball().isRunning);
  TapAt({100.0f, 100.0f});
  ASSERT_FALSE(pause.GamePaused());
  ASSERT_TRUE(Fall());
  ASSERT_TRUE(ui.IsContinueOffered());
  Back();
  EXPECT_EQ(Count(GameEvent::GameOver), 1) << "the offer declined";
  ASSERT_TRUE(StepUntil([&] { return Shown(ui.menuButtons); }));
  const int loads = world.SceneLoadCount();
  Back();
  Back();  // once on its way, the start menu is not asked for twice
  ASSERT_TRUE(StepUntil([&] { return world.SceneLoadCount() != loads; }));
  Frames(30);
  EXPECT_EQ(world.SceneLoadCount(), loads + 1);
  EXPECT_TRUE(Shown(UI().tapToStart));
  EXPECT_EQ(CallsOf("exit"), 1) << "no quit dialog over a run or the game-over menu";
}

// The game-over card tells the run: its score, the best and the gems it picked up; a new best is
// said on its ribbon, the first record included, and only then.
TEST_F(MainScreens, AGameOverWithANewBestSaysSoAndTheCardShowsTheRunsFigures) {
  struct Run {
    int score;
    bool newBest;
  };
  for (const Run& run : {Run{3, true}, Run{2, false}, Run{4, true}}) {
    SCOPED_TRACE(run.score);
    StartRun(GameMode::Normal);
    const int before = Gems();
    // The run scores without the bot: each point added as a bridge would, and a gem picked up.
    for (int i = 0; i < run.score; ++i) ScoreManager::Instance(world)->AddScore(1);
    GemManager::Instance(world)->AddGems(1);
    Frames(1);
    Game().GameOver();
    ASSERT_TRUE(StepUntil([&] { return Shown(UI().menuButtons); }));
    EXPECT_EQ(UI().runScore->text, std::to_string(run.score));
    EXPECT_EQ(UI().runBest->text, std::to_string(ScoreManager::Instance(world)->HighScore()));
    EXPECT_EQ(UI().runGems->text, fmt::format("+{}", Gems() - before));
    EXPECT_EQ(Shown(UI().newBest), run.newBest);
    Press(button::RESTART);
    ASSERT_TRUE(StepUntil([&] { return Shown(UI().tapToStart); }));
  }
  EXPECT_EQ(ScoreManager::Instance(world)->HighScore(), 4);
}

// Music and effects come back after a rewarded video the desktop SDK plays on its own screen.
TEST_F(MainScreens, MusicAndEffectsComeBackAfterTheDesktopSdksRewardedVideo) {
  phone.activity.ShowScreensIn(&world);
  struct Unshown {
    platform::DesktopActivity& activity;
    ~Unshown() { activity.ShowScreensIn(nullptr); }  // before the world goes
  } unshown{phone.activity};
  auto& audio = static_cast<engine::SilentAudioBackend&>(engine::Audio(world));
  StartRun(GameMode::Normal);
  ASSERT_EQ(audio.LoopName(), "background");
  ASSERT_TRUE(Fall());
  Press(button::CONTINUE_BY_VIDEO);
  ASSERT_TRUE(phone.activity.Screens()->VideoPlaying());
  ASSERT_TRUE(StepUntil([&] { return Shown(UI().tapToContinue); }, 60 * 5));
  Press(button::CONTINUE);
  ASSERT_TRUE(StepUntil([&] { return !UI().countIn->Counting(); }));
  EXPECT_EQ(audio.LoopName(), "background");
  EXPECT_FALSE(audio.LoopPaused());
  EXPECT_FALSE(audio.Muted());
  const size_t plays = audio.Plays().size();
  TapNow();
  ASSERT_GT(audio.Plays().size(), plays);
  EXPECT_EQ(audio.Plays().back().clipName, "rotateBridge");
  EXPECT_FALSE(audio.Plays().back().muted);
}

TEST(DailyReward, IsAMultipleOfFiveBetweenItsBoundsWithHalvesRoundedToEven) {
  engine::Random random(3);
  int seen[3] = {};
  for (int i = 0; i < 3000; ++i) {
    const int reward = UIManager::DrawDailyReward(random, 10.0f, 20.0f);
    ASSERT_TRUE(reward == 10 || reward == 15 || reward == 20) << reward;
    ++seen[(reward - 10) / 5];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  // One-point bounds pin the draw: a half rounds to the even neighbour before the step down.
  struct Case {
    float drawn;
    int reward;
  };
  for (const Case& c : {Case{14.5f, 10}, Case{15.5f, 15}, Case{19.5f, 20}, Case{24.5f, 20}, Case{10.0f, 10}}) {
    EXPECT_EQ(UIManager::DrawDailyReward(random, c.drawn, c.drawn), c.reward) << c.drawn;
  }
}

// ---------------------------------------------------------------------------------------------
// The endless mode, on a store in a file so its unlock is seen to reach the disk at once.

struct EndlessMode : testing::MainScreensOnFile {
  bool Locked() { return Shown(Find(UIManager::LOCK_ICON_NAME, UI().endlessBtn.Get())); }
};

TEST_F(EndlessMode, IsUnlockedForGoodByAFinishedVideoAndOnlyThen) {
  UIManager& ui = UI();
  EXPECT_TRUE(Locked());
  StartRun(GameMode::Difficulty);
  EXPECT_FALSE(Ball().isRunning);
  EXPECT_TRUE(Shown(ui.videoPanel));
  Press(button::CLOSE, ui.videoPanel.Get());
  EXPECT_FALSE(Shown(ui.videoPanel));

  // No video to watch: the tip, and the panel stays. In Chinese, the tip reads as it always has.
  SetLanguage(world, Language::Chinese);
  Videos(platform::VideoSupply::None);
  StartRun(GameMode::Difficulty);
  Press(button::UNLOCK);
  const TipBox& tip = *TipBox::Instance(world);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  EXPECT_EQ(tip.msgText->text, "暂无广告");
  EXPECT_TRUE(StepUntil([&] { return !tip.Object().ActiveInHierarchy(); }, 30));  // risen, then gone
  EXPECT_EQ(tip.rectTrans->anchoredPosition, RewardedVideoRequest::NO_ADS_TO);
  EXPECT_TRUE(Shown(ui.videoPanel));
  // A video that fails unlocks nothing.
  Videos(platform::VideoSupply::Fail);
  Press(button::UNLOCK);
  world.Step();
  EXPECT_FALSE(Shown(ui.videoPanel));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(engine::Store(world).HasKey(UIManager::ENDLESS_MODE));

  Videos(platform::VideoSupply::Available);
  StartRun(GameMode::Difficulty);
  Press(button::UNLOCK);
  EXPECT_EQ(SentEvents().back(), "endless_ads");
  EXPECT_FALSE(Shown(ui.videoPanel));
  world.Step();  // the video's answer
  EXPECT_FALSE(Locked());
  EXPECT_EQ(engine::Store(world).GetInt(UIManager::ENDLESS_MODE), 1);
  EXPECT_FALSE(engine::Store(world).IsDirty());  // flushed as it was stored
  EXPECT_FALSE(Ball().isRunning);                // the run waits for the button

  StartRun(GameMode::Difficulty);
  EXPECT_TRUE(Ball().isRunning);
  EXPECT_EQ(Ball().speed, 13.0f);
  world.LoadSceneNow("Main");
  world.Step();
  EXPECT_FALSE(Locked());
}

// The SDK may answer a video long after it was asked for: the screen that asked may be gone by
// then (a restart, another scene), and the reward must still be kept.
TEST_F(EndlessMode, AVideoAnsweredAfterTheSceneWasReloadedStillUnlocksAndTouchesNothingGone) {
  phone.activity.AnswerThrough(nullptr);  // a slow SDK: the answer is sent by the test
  StartRun(GameMode::Difficulty);
  Press(button::UNLOCK);
  // A second tap while the first video is on its way asks for no second one.
  StartRun(GameMode::Difficulty);
  Press(button::UNLOCK);
  const auto videos = std::ranges::count_if(
      phone.activity.Calls(), [](const platform::ActivityCall& call) { return call.method == "showVideo"; });
  EXPECT_EQ(videos, 1);
  world.LoadSceneNow("Main");
  world.Step();
  const engine::LogCapture log;
  world.Messages().Post("(zqssdk_callback)", "OnPlayVideoSuc", "{\"videoResult\":1}");
  Frames(2);
  EXPECT_EQ(engine::Store(world).GetInt(UIManager::ENDLESS_MODE), 1);
  EXPECT_FALSE(engine::Store(world).IsDirty());
  EXPECT_EQ(log.ErrorCount(), 0);
  world.LoadSceneNow("Main");
  world.Step();
  EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace quintara
