// Builds the screens of "Main": every widget placed with anchors on the 720 x 1280 canvas (the
// header pinned to the top, the start menu's icon row to the bottom, panels to the centre), so the
// layout holds on taller phones and in a landscape window, and every button wired.
//
// [SECTION] animations  [SECTION] screens  [SECTION] the canvas
#include "game/scenes/main_screens.h"

#include <functional>

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/gifts/gift_reward.h"
#include "game/scenes/reward_panel_object.h"
#include "game/scenes/screen_blocks.h"
#include "game/scenes/settings_panel_object.h"
#include "game/services/leaderboards_manager.h"
#include "game/ui/continue_panel.h"
#include "game/ui/count_in.h"
#include "game/ui/show_alongside.h"
#include "game/ui/theme_accent.h"
#include "game/ui/ui_motion.h"

namespace quintara::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr TextId MODE_NAMES[3] = {TextId::MODE_SIMPLE, TextId::MODE_NORMAL, TextId::MODE_ENDLESS};  // by game mode

// The leaderboard service's board, through the manager while there is one.
Click ShowLeaderboard(World& world) {
  // The manager is looked up at each tap rather than when the button is built, so the button does
  // not hold on to a copy that a scene load has removed. The world is held by reference and must
  // outlive the button.
  return [&world] {
    if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance(world)) leaderboards->ShowLeaderboard();
  };
}

// ---------------------------------------------------------------------------------------------
// [SECTION] animations (an Animator's states, defined in code; the poses are game/ui/ui_motion)

// An idle entry state and a one-shot scale punch that returns to it.
engine::Animator& AddPunch(GameObject& o, const char* state, float seconds, float peak) {
  // `Idle` has no pose and no length, so it leaves the object's scale alone until `state` is
  // played by name. Once `seconds` have passed, the exit transition leads back, ready for the next
  // punch.
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("Idle", nullptr, 0.0f, false);
  animator.AddState(state, motion::Punch(o, peak), seconds, false);
  animator.AddExitTransition(state, "Idle");
  return animator;
}

// Breathes for as long as it is shown.
void AddBreath(GameObject& o) {
  // The pose and the looping state get the same length, so that each repeat begins where a breath
  // ends.
  o.AddComponent<engine::Animator>().AddState("Pulse", motion::Breathe(o, look::PULSE, look::PULSE_SECONDS),
                                              look::PULSE_SECONDS, true);
}

// The daily reward button breathes in the accent while the reward is due; while it counts down it
// rests, dark and quiet, so it never looks like a reward waiting to be taken.
void AddDailyRewardAnimations(GameObject& o, engine::Image& face, engine::Text& label, engine::Image& icon) {
  const auto look = [face = engine::Ref<engine::Image>(&face), label = engine::Ref<engine::Text>(&label),
                     icon = engine::Ref<engine::Image>(&icon)](bool due) {
    if (engine::Image* f = face.Get()) {
      if (auto* accent = f->Object().GetComponent<ThemeAccent>()) accent->SetEnabled(due);
      if (!due) f->color = look::COUNTING;
    }
    if (engine::Text* l = label.Get()) l->color = due ? look::INK : look::TEXT_DIM;
    if (engine::Image* i = icon.Get()) i->color = due ? look::INK : look::TEXT_DIM;
  };
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("Idle", nullptr, 0.0f, false);
  const engine::Animator::Apply breathe = motion::Breathe(o, look::PULSE, look::PULSE_SECONDS);
  animator.AddState(
      "Active",
      [breathe, look](float t) {
        look(true);
        breathe(t);
      },
      look::PULSE_SECONDS, true);
  const engine::Animator::Apply rest = motion::Rest(o);
  animator.AddState(
      "Inactive",
      [rest, look](float t) {
        look(false);
        rest(t);
      },
      0.0f, false);
  for (const char* from : {"Idle", "Inactive"}) animator.AddTransition(from, "activate", "Active");
  for (const char* from : {"Idle", "Active"}) animator.AddTransition(from, "deactivate", "Inactive");
}

// ---------------------------------------------------------------------------------------------
// [SECTION] screens

void BuildHeader(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& header = Widget(world, canvas, "Header",
                              {.anchorMin = {0.0f, 1.0f},
                               .anchorMax = {1.0f, 1.0f},
                               .pivot = {0.5f, 1.0f},
                               .size = {0.0f, look::HEADER_HEIGHT}});
  ui.header = &header;
  const Vec2 row{280.0f, look::HEADER_ROW};
  GameObject& best = Widget(world, header, "Best", Pinned({0.0f, 1.0f}, {look::MARGIN, -look::MARGIN}, row));
  Label(world, best, "Caption", TextId::BEST, look::HEADER_TEXT_SIZE,
        Pinned({0.0f, 0.5f}, {0.0f, 0.0f}, {124.0f, row.y}), On::GameDim, engine::TextAlignX::Left);
  ui.bestScore = &Label(world, best, "BestScore", "0", look::HEADER_TEXT_SIZE,
                        Pinned({0.0f, 0.5f}, {132.0f, 0.0f}, {148.0f, row.y}), On::Game, engine::TextAlignX::Left);

  GameObject& gems = Widget(world, header, "Gems", Pinned({1.0f, 1.0f}, {-look::MARGIN, -look::MARGIN}, row));
  Icon(world, gems, "GemIcon", "gem", Pinned({1.0f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}));
  // Pinned by its right edge, so the pop grows it away from the gem and towards the middle.
  engine::Text& gold = Label(world, gems, "Gold", "0", look::HEADER_TEXT_SIZE,
                             {.anchorMin = {1.0f, 0.5f},
                              .anchorMax = {1.0f, 0.5f},
                              .pivot = {1.0f, 0.5f},
                              .size = {200.0f, row.y},
                              .position = {-68.0f, 0.0f}},
                             On::Game, engine::TextAlignX::Right);
  AddPunch(gold.Object(), "Pop", look::GEM_POP_SECONDS, look::GEM_POP);
  ui.gold = &gold;

  engine::Text& score = Label(world, header, "Score", "0", look::SCORE_SIZE,
                              Pinned({0.5f, 1.0f}, {0.0f, -look::MARGIN - row.y}, {480.0f, 170.0f}), On::Game);
  score.bold = true;  // figures read at a glance in the bold face
  AddPunch(score.Object(), "NewScore", look::SCORE_PUNCH_SECONDS, look::SCORE_PUNCH);
  ui.score = &score;
  ui.title = &Label(world, header, "Title", TextId::GAME_NAME, look::HEADING_SIZE,
                    Pinned({0.5f, 1.0f}, {0.0f, -look::MARGIN}, {400.0f, look::HEADING_BOX}), On::Game);
}

void BuildStartMenu(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& titleHeader = Widget(world, canvas, "TitleHeader", At({0.0f, look::TITLE_Y}, {660.0f, 260.0f}));
  Label(world, titleHeader, "Name", TextId::GAME_NAME, look::TITLE_SIZE, At({0.0f, 30.0f}, {660.0f, 150.0f}), On::Game);
  Label(world, titleHeader, "Tagline", TextId::TAGLINE, look::BODY_SIZE, At({0.0f, -75.0f}, {660.0f, look::BODY_BOX}),
        On::GameDim);
  ui.titleHeader = &titleHeader;

  GameObject& tapToStart = Widget(world, canvas, "TapToStart", At({0.0f, look::MODES_Y}, {520.0f, 470.0f}));
  Label(world, tapToStart, "Prompt", TextId::CHOOSE_MODE, look::BODY_SIZE, At({0.0f, 205.0f}, {520.0f, look::BODY_BOX}),
        On::GameDim);
  const Color modeColors[3] = {look::SIMPLE, look::NORMAL, look::ENDLESS};
  for (int mode = 0; mode < 3; ++mode) {
    const Click start = [manager = engine::Ref<UIManager>(&ui), mode] {
      if (UIManager* m = manager.Get()) m->StartGame(mode);
    };
    const bool endless = mode == static_cast<int>(GameMode::Difficulty);
    GameObject& o = WideButton(world, tapToStart,
                               {.name = button::MODES[mode],
                                .position = {0.0f, 110.0f - look::MODES_STEP * static_cast<float>(mode)},
                                .color = modeColors[mode],
                                .text = MODE_NAMES[mode],
                                .endIcon = endless ? "lock" : "",
                                .endIconName = UIManager::LOCK_ICON_NAME},
                               start)
                        .object;
    if (endless) ui.endlessBtn = &o;
  }
  // The mode buttons breathe together, a prompt to pick one.
  AddBreath(tapToStart);
  ui.tapToStart = &tapToStart;

  // The icon row along the bottom: character, gifts, sound, music, leaderboard.
  const auto slot = [](int i) {
    return Place{.anchorMin = {0.5f, 0.0f},
                 .anchorMax = {0.5f, 0.0f},
                 .size = Vec2(look::ROUND_BUTTON),
                 .position = {look::BOTTOM_ROW_GAP * (static_cast<float>(i) - 2.0f), look::BOTTOM_ROW_Y}};
  };
  ui.characterSelectBtn = &RoundButton(world, canvas, button::CHARACTER, slot(0), look::BUTTON, "character",
                                       Call(ui, &UIManager::OpenShop));
  GameObject& gift = RoundButton(world, canvas, button::GIFT, slot(1), look::BUTTON, "gift", {});
  gift.AddComponent<GiftReward>().timerText = &Label(
      world, gift, "Timer", "00:00", look::BODY_SIZE,
      {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 0.0f}, .pivot = {0.5f, 1.0f}, .size = {280.0f, 54.0f}}, On::Game);
  ui.RewardBtn = &gift;
  GameObject& sound = Widget(world, canvas, "SoundButtons", slot(2));
  const Place face = FullScreen();
  ui.soundOnBtn =
      &RoundButton(world, sound, button::SOUND_ON, face, look::BUTTON, "sound_on", Call(ui, &UIManager::ToggleSound));
  ui.soundOffBtn =
      &RoundButton(world, sound, button::SOUND_OFF, face, look::BUTTON, "sound_off", Call(ui, &UIManager::ToggleSound));
  ui.soundButtons = &sound;
  GameObject& music = Widget(world, canvas, "MusicButtons", slot(3));
  ui.musicOnBtn =
      &RoundButton(world, music, button::MUSIC_ON, face, look::BUTTON, "music_on", Call(ui, &UIManager::ToggleMusic));
  ui.musicOffBtn =
      &RoundButton(world, music, button::MUSIC_OFF, face, look::BUTTON, "music_off", Call(ui, &UIManager::ToggleMusic));
  ui.musicButtons = &music;
  ui.leaderboardBtn =
      &RoundButton(world, canvas, button::START_LEADERBOARD, slot(4), look::BUTTON, "trophy", ShowLeaderboard(world));

  // No screen operation shows it: it is shown with the gift button, on the start menu. Its
  // calendar tells it from the gift button's timer of the gift series.
  GameObject& daily = Widget(world, canvas, button::DAILY_REWARD,
                             {.anchorMin = {0.5f, 0.0f},
                              .anchorMax = {0.5f, 0.0f},
                              .size = {look::DAILY_REWARD_WIDTH, look::TOUCH_TARGET},
                              .position = {0.0f, look::DAILY_REWARD_Y}});
  engine::Image& dailyFace = Accent(Fill(daily, look::ACCENT, look::TOUCH_TARGET * 0.5f, "", true));
  GameObject& icon =
      Icon(world, daily, "Icon", "calendar", Pinned({0.0f, 0.5f}, {24.0f, 0.0f}, {52.0f, 52.0f}), look::INK);
  ui.dailyRewardBtnText =
      &Label(world, daily, "Label", TextId::DAILY_REWARD_DUE, look::BODY_SIZE,
             {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-100.0f, 0.0f}, .position = {38.0f, 0.0f}},
             On::Colour);
  OnClick(daily, Call(ui, &UIManager::GrabDailyReward));
  AddDailyRewardAnimations(daily, dailyFace, *ui.dailyRewardBtnText, *icon.GetComponent<engine::Image>());
  ui.dailyRewardBtn = &daily;
  gift.AddComponent<ShowAlongside>().target = &daily;

  // Under the gem counter, clear of the title; it opens the settings panel, built over every screen.
  ui.settingsBtn = &RoundButton(
      world, canvas, button::SETTINGS,
      Pinned({1.0f, 1.0f}, {-look::MARGIN, -look::MARGIN - look::HEADER_ROW - 8.0f}, Vec2(look::GEAR_BUTTON)),
      look::BUTTON, "gear", {});
}

// After a granted continue: a tap anywhere goes on, as the prompt says, and that tap is the
// prompt's alone (it swings no bridge).
void BuildResumePrompt(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& prompt = Widget(world, canvas, button::CONTINUE, FullScreen(), false);
  Fill(prompt, look::BLOCKER, 0.0f, "", true);
  OnClick(prompt, Call(ui, &UIManager::ContinueGame)).pressedScale = 1.0f;
  GameObject& shown = Widget(world, prompt, "Prompt", At({0.0f, -60.0f}, {440.0f, 380.0f}));
  GameObject& play = Widget(world, shown, "Play", At({0.0f, 50.0f}, {200.0f, 200.0f}));
  Accent(Fill(play, look::ACCENT, 100.0f));
  Icon(world, play, "Icon", "play", At({0.0f, 0.0f}, Vec2(200.0f * look::ICON_SHARE)), look::INK);
  AddBreath(play);
  Label(world, shown, "Label", TextId::TAP_TO_CONTINUE, look::BUTTON_TEXT_SIZE, At({0.0f, -130.0f}, {520.0f, 76.0f}),
        On::Game);
  AddAppear(shown);
  ui.tapToContinue = &prompt;
}

// The count-in over a still game before a run goes on: a number at a time, large in the middle.
void BuildCountIn(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& screen = Widget(world, canvas, "CountIn", FullScreen(), false);
  Fill(screen, look::BLOCKER, 0.0f, "", true);
  auto& countIn = screen.AddComponent<CountIn>();
  GameObject& ring = Widget(world, screen, "Ring", At({0.0f, 60.0f}, Vec2(look::COUNT_IN_RING)));
  Fill(ring, look::COUNT_IN_RING_COLOR, look::COUNT_IN_RING * 0.5f);
  countIn.ring = &ring;
  countIn.number =
      &Label(world, screen, "Number", "3", look::COUNT_IN_SIZE, At({0.0f, 60.0f}, Vec2(look::COUNT_IN_RING)), On::Game);
  countIn.number->bold = true;
  Label(world, screen, "Hint", TextId::GET_READY, look::BODY_SIZE, At({0.0f, -110.0f}, {600.0f, look::BODY_BOX}),
        On::GameDim);
  OnClick(screen, Call(countIn, &CountIn::End)).pressedScale = 1.0f;
  ui.countIn = &countIn;
}

// One figure of the run on the game-over card: a caption over its number.
engine::Text& RunFigure(World& world, GameObject& card, const char* name, TextId caption, float x) {
  GameObject& figure = Widget(world, card, name, At({x, 105.0f}, {160.0f, 120.0f}));
  Label(world, figure, "Caption", caption, look::CAPTION_SIZE,
        Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, {160.0f, look::CAPTION_BOX}), On::DarkDim);
  engine::Text& value = Label(world, figure, "Value", "0", look::HEADER_TEXT_SIZE,
                              Pinned({0.5f, 0.0f}, {0.0f, 0.0f}, {160.0f, 64.0f}), On::Dark);
  value.bold = true;
  return value;
}

void BuildGameOverMenu(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& menu = Widget(world, canvas, "MenuButtons", At({0.0f, -60.0f}, {560.0f, 620.0f}), false);
  Fill(menu, look::CARD, look::CARD_RADIUS, "", true);
  Label(world, menu, "Title", TextId::GAME_OVER, look::HEADING_SIZE, At({0.0f, 230.0f}, {500.0f, look::HEADING_BOX}),
        On::Dark);
  ui.runScore = &RunFigure(world, menu, "RunScore", TextId::SCORE, -170.0f);
  ui.runBest = &RunFigure(world, menu, "RunBest", TextId::BEST, 0.0f);
  ui.runGems = &RunFigure(world, menu, "RunGems", TextId::GEMS, 170.0f);
  Accent(WideButton(world, menu,
                    {.name = button::RESTART,
                     .position = {0.0f, -45.0f},
                     .color = look::ACCENT,
                     .icon = "restart",
                     .text = TextId::PLAY_AGAIN},
                    Call(ui, &UIManager::RestartGame))
             .background);
  RoundButton(world, menu, button::SHOP, At({-90.0f, -200.0f}, Vec2(look::ROUND_BUTTON)), look::BUTTON, "character",
              Call(ui, &UIManager::OpenShop));
  RoundButton(world, menu, button::LEADERBOARD, At({90.0f, -200.0f}, Vec2(look::ROUND_BUTTON)), look::BUTTON, "trophy",
              ShowLeaderboard(world));
  // A new best is said on a ribbon across the card's top edge, which pops in and breathes.
  GameObject& ribbon = Widget(world, menu, "NewBest", Pinned({0.5f, 1.0f}, {0.0f, 40.0f}, {420.0f, 80.0f}), false);
  Fill(ribbon, look::NEW_BEST, 40.0f);
  Icon(world, ribbon, "Icon", "trophy", Pinned({0.0f, 0.5f}, {24.0f, 0.0f}, {48.0f, 48.0f}), look::INK);
  Label(world, ribbon, "Label", TextId::NEW_BEST, look::BUTTON_TEXT_SIZE,
        {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-96.0f, 0.0f}, .position = {24.0f, 0.0f}},
        On::Colour);
  auto& ribbonAnimator = ribbon.AddComponent<engine::Animator>();
  ribbonAnimator.AddState("Pop", motion::Punch(ribbon, look::CELEBRATE_PUNCH), look::CELEBRATE_SECONDS, false);
  ribbonAnimator.AddState("Breathe", motion::Breathe(ribbon, look::PULSE, look::PULSE_SECONDS), look::PULSE_SECONDS,
                          true);
  ribbonAnimator.AddExitTransition("Pop", "Breathe");
  ui.newBest = &ribbon;
  AddAppear(menu);
  ui.menuButtons = &menu;
}

void BuildContinuePanel(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Widget(world, canvas, "ContinueLostGame", FullScreen(), false);
  GameObject& card = Card(world, panel, {0.0f, -40.0f}, {580.0f, 700.0f});
  Label(world, card, "Title", TextId::CONTINUE_TITLE, look::HEADING_SIZE,
        At({0.0f, 285.0f}, {520.0f, look::HEADING_BOX}), On::Dark);
  GameObject& ring = Widget(world, card, "Ring", At({0.0f, 140.0f}, {180.0f, 180.0f}));
  Fill(ring, look::COUNTDOWN_RING, 90.0f);
  auto& countDown = panel.AddComponent<ContinuePanel>();
  countDown.countDownText = &Label(world, ring, "CountDown", "5", look::COUNTDOWN_SIZE, FullScreen(), On::Dark);
  // The game flow tints it at each change of the theme; the accent keeps it so in between.
  ui.continueByAdImage = &Accent(WideButton(world, card,
                                            {.name = button::CONTINUE_BY_VIDEO,
                                             .position = {0.0f, -20.0f},
                                             .color = look::ACCENT,
                                             .icon = "video",
                                             .text = TextId::WATCH_VIDEO},
                                            Call(ui, &UIManager::ResumeLostGameByAds))
                                     .background);
  PriceTag& price =
      PriceButton(world, card, button::CONTINUE_BY_GEMS, {0.0f, -150.0f}, Call(ui, &UIManager::ResumeLostGameByCoin));
  countDown.RecoverCoinText = price.amount;
  ui.continuePrice = &price;
  GameObject& decline = Widget(world, card, button::DECLINE, At({0.0f, -280.0f}, {320.0f, look::TOUCH_TARGET}));
  Label(world, decline, "Label", TextId::NO_THANKS, look::BODY_SIZE, FullScreen(), On::DarkDim);
  OnClick(decline, Call(ui, &UIManager::EndGame));
  AddArmingAppear(card);
  ui.continueLostGame = &panel;
}

// Laid out above the middle, so the tip that no video can be shown, which lands under the middle,
// covers no part of the button it answers.
void BuildVideoPanel(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Widget(world, canvas, "VideoPanel", FullScreen(), false);
  GameObject& card = Card(world, panel, {0.0f, 70.0f}, {580.0f, 560.0f}, Around::Dimmed);
  Icon(world, card, "Lock", "lock", At({0.0f, 170.0f}, {100.0f, 100.0f}));
  Label(world, card, "Title", TextId::ENDLESS_TITLE, look::HEADING_SIZE, At({0.0f, 70.0f}, {540.0f, look::HEADING_BOX}),
        On::Dark);
  Label(world, card, "Offer", TextId::ENDLESS_OFFER, look::BODY_SIZE, At({0.0f, 0.0f}, {560.0f, look::BODY_BOX}),
        On::DarkDim);
  WideButton(world, card,
             {.name = button::UNLOCK,
              .position = {0.0f, -140.0f},
              .color = look::ENDLESS,
              .icon = "video",
              .text = TextId::UNLOCK},
             Call(ui, &UIManager::UnluckEndless));
  CloseButton(world, card, button::CLOSE, Call(ui, &UIManager::HideVideoPanel));
  AddArmingAppear(card);
  ui.videoPanel = &panel;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] the canvas

UIManager& BuildMainScreens(World& world, GameManager& gameManager) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  GameObject& uiObject = world.CreateObject("UIManager", &canvas);
  uiObject.SetTag("UIManager");
  auto& ui = uiObject.AddComponent<UIManager>();
  ui.gameManager = &gameManager;

  // Drawn in this order: later screens lie over earlier ones.
  GameObject& mainCanvas = Widget(world, canvas, "MainCanvas", FullScreen());
  ui.mainCanvas = &mainCanvas;
  BuildHeader(world, mainCanvas, ui);
  BuildStartMenu(world, mainCanvas, ui);
  BuildResumePrompt(world, mainCanvas, ui);
  BuildCountIn(world, mainCanvas, ui);
  BuildGameOverMenu(world, mainCanvas, ui);
  BuildContinuePanel(world, mainCanvas, ui);
  BuildVideoPanel(world, mainCanvas, ui);
  ui.rewardUI = &CreateRewardPanel(world, mainCanvas, Call(ui, &UIManager::HideRewardUI)).Object();
  SettingsPanel& settings = CreateSettingsPanel(world, mainCanvas);
  ui.settingsBtn->GetComponent<engine::Button>()->onClick.AddListener(Call(settings, &SettingsPanel::Open));
  return ui;
}

}  // namespace quintara::scene
