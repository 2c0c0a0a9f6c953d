// Builds the screens of "Main": every widget placed with anchors on the 720 x 1280 canvas (the
// header pinned to the top, the start menu's icon row to the bottom, panels to the centre), so the
// layout holds on taller phones and in a landscape window, and every button wired.
//
// [SECTION] building blocks  [SECTION] animations  [SECTION] screens  [SECTION] the canvas
#include "game/scenes/main_screens.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/gifts/gift_reward.h"
#include "game/scenes/main_screens_values.h"
#include "game/services/leaderboards_manager.h"
#include "game/ui/continue_panel.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/show_alongside.h"

namespace quintara::scene {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] building blocks

struct Place {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 size{100.0f};  // added to the anchors' span
  Vec2 position{0.0f};
};

// Centred on a point of the parent, `position` away from its centre.
Place At(Vec2 position, Vec2 size) { return {.size = size, .position = position}; }
// Pinned by its own corner or edge to the same corner or edge of the parent.
Place Pinned(Vec2 anchor, Vec2 position, Vec2 size) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .size = size, .position = position};
}
Place FullScreen() { return {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {0.0f, 0.0f}}; }

GameObject& Widget(World& world, GameObject& parent, const char* name, const Place& place, bool active = true) {
  GameObject& o = world.CreateObject(name, &parent);
  // Hidden before any component sees it, so a panel's enable callbacks wait for it to be shown.
  if (!active) o.SetActive(false);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = place.anchorMin;
  rect.anchorMax = place.anchorMax;
  rect.pivot = place.pivot;
  rect.sizeDelta = place.size;
  rect.anchoredPosition = place.position;
  return o;
}

// Decoration lets taps through to the game; panels and buttons catch them.
engine::Image& Fill(GameObject& o, const Color& color, float cornerRadius, const char* sprite = "",
                    bool catchesTaps = false) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  image.preserveAspect = sprite[0] != '\0';
  image.raycastTarget = catchesTaps;
  return image;
}

engine::Text& Label(World& world, GameObject& parent, const char* name, const char* text, float fontSize,
                    const Place& place, engine::TextAlignX alignX = engine::TextAlignX::Center,
                    const Color& color = look::TEXT) {
  GameObject& o = Widget(world, parent, name, place);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::string(text);
  label.fontSize = fontSize;
  label.alignX = alignX;
  label.color = color;
  label.outlineColor = look::OUTLINE;
  label.outlineWidth = look::OUTLINE_WIDTH;
  return label;
}

GameObject& Icon(World& world, GameObject& parent, const char* name, const char* sprite, const Place& place) {
  GameObject& o = Widget(world, parent, name, place);
  Fill(o, look::ICON, 0.0f, sprite);
  return o;
}

using Click = std::function<void()>;

// A click that reaches the UI manager while it is there.
Click Call(UIManager& ui, void (UIManager::*operation)()) {
  return [manager = engine::Ref<UIManager>(&ui), operation] {
    if (UIManager* m = manager.Get()) (m->*operation)();
  };
}

// The leaderboard service's board, through the manager while there is one.
Click ShowLeaderboard(World& world) {
  return [&world] {
    if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance(world)) leaderboards->ShowLeaderboard();
  };
}

// An empty click leaves the button's click to a component on it.
void OnClick(GameObject& o, Click click) {
  auto& button = o.AddComponent<engine::Button>();
  if (click) button.onClick.AddListener(std::move(click));
}

// A circle with an icon in it.
GameObject& RoundButton(World& world, GameObject& parent, const char* name, const Place& place, const Color& color,
                        const char* sprite, Click click) {
  GameObject& o = Widget(world, parent, name, place);
  // A face stretched over its holder has no size of its own: it takes the standard one.
  const float diameter = place.size.y > 0.0f ? place.size.y : look::ROUND_BUTTON;
  Fill(o, color, diameter * 0.5f, "", true);
  Icon(world, o, "Icon", sprite, At({0.0f, 0.0f}, Vec2(look::ICON_SIZE)));
  OnClick(o, std::move(click));
  return o;
}

// A pill with a label between an optional icon at each end.
struct WideButtonDesc {
  const char* name;
  Vec2 position{0.0f};
  Color color{1.0f};
  const char* icon = "";  // sprite at the left
  const char* text = "";
  const char* endIcon = "";          // sprite at the right
  const char* endIconName = "Icon";  // its object's name
};
struct WideButtonParts {
  GameObject& object;
  engine::Image& background;
  engine::Text& label;
};

WideButtonParts WideButton(World& world, GameObject& parent, const WideButtonDesc& desc, Click click) {
  const Vec2 size{look::WIDE_BUTTON_WIDTH, look::WIDE_BUTTON_HEIGHT};
  constexpr float ICON_ROOM = 100.0f;  // an end icon and its margin
  constexpr float TEXT_MARGIN = 24.0f;
  GameObject& o = Widget(world, parent, desc.name, At(desc.position, size));
  engine::Image& background = Fill(o, desc.color, size.y * 0.5f, "", true);
  const float left = desc.icon[0] != '\0' ? ICON_ROOM : TEXT_MARGIN;
  const float right = desc.endIcon[0] != '\0' ? ICON_ROOM : TEXT_MARGIN;
  if (desc.icon[0] != '\0')
    Icon(world, o, "Icon", desc.icon, Pinned({0.0f, 0.5f}, {36.0f, 0.0f}, Vec2(look::ICON_SIZE)));
  if (desc.endIcon[0] != '\0') {
    Icon(world, o, desc.endIconName, desc.endIcon, Pinned({1.0f, 0.5f}, {-30.0f, 0.0f}, {56.0f, 56.0f}));
  }
  engine::Text& label = Label(world, o, "Label", desc.text, look::BUTTON_TEXT_SIZE,
                              {.anchorMin = {0.0f, 0.0f},
                               .anchorMax = {1.0f, 1.0f},
                               .size = {-left - right, 0.0f},
                               .position = {(left - right) * 0.5f, 0.0f}});
  OnClick(o, std::move(click));
  return {o, background, label};
}

// A card in the middle of the screen over a full-screen catcher, so taps around it reach neither
// the screens under it nor the game.
GameObject& Card(World& world, GameObject& panel, Vec2 position, Vec2 size) {
  Fill(panel, look::BLOCKER, 0.0f, "", true);
  GameObject& card = Widget(world, panel, "Card", At(position, size));
  Fill(card, look::CARD, look::CARD_RADIUS, "", true);
  return card;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] animations (an Animator's states, defined in code)

void SetScale(const engine::ObjectRef& target, float scale) {
  if (GameObject* o = target.Get()) o->transform.SetLocalScale(engine::Vec3(scale, scale, 1.0f));
}

float Bump(float t) { return std::sin(std::numbers::pi_v<float> * t); }

// An idle entry state and a one-shot scale punch that returns to it.
engine::Animator& AddPunch(GameObject& o, const char* state, float seconds, float amount) {
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("Idle", nullptr, 0.0f, false);
  const engine::ObjectRef target = &o;
  animator.AddState(
      state, [target, amount](float t) { SetScale(target, 1.0f + amount * Bump(t)); }, seconds, false);
  animator.AddExitTransition(state, "Idle");
  return animator;
}

engine::Animator::Apply Pulse(GameObject& o) {
  const engine::ObjectRef target = &o;
  return [target](float t) {
    SetScale(target, 1.0f + look::PULSE * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * t)));
  };
}

// The daily reward button pulses while the reward is due and rests while it counts down.
void AddDailyRewardAnimations(GameObject& o) {
  auto& animator = o.AddComponent<engine::Animator>();
  const engine::ObjectRef target = &o;
  animator.AddState("Idle", nullptr, 0.0f, false);
  animator.AddState("Active", Pulse(o), look::PULSE_SECONDS, true);
  animator.AddState(
      "Inactive", [target](float) { SetScale(target, 1.0f); }, 0.0f, false);
  for (const char* from : {"Idle", "Inactive"}) animator.AddTransition(from, "activate", "Active");
  for (const char* from : {"Idle", "Active"}) animator.AddTransition(from, "deactivate", "Inactive");
}

// The reward display pops in each time it is shown and jumps on "Reward".
void AddRewardAnimations(GameObject& o) {
  auto& animator = o.AddComponent<engine::Animator>();
  const engine::ObjectRef target = &o;
  animator.AddState(
      "Appear",
      [target](float t) {
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        SetScale(target, look::APPEAR_FROM + (1.0f - look::APPEAR_FROM) * eased);
      },
      look::APPEAR_SECONDS, false);
  animator.AddState("Idle", nullptr, 0.0f, false);
  animator.AddState(
      "Celebrate", [target](float t) { SetScale(target, 1.0f + look::CELEBRATE_PUNCH * Bump(t)); },
      look::CELEBRATE_SECONDS, false);
  animator.AddExitTransition("Appear", "Idle");
  animator.AddExitTransition("Celebrate", "Idle");
  animator.AddAnyStateTransition(RewardUIController::REWARD_TRIGGER, "Celebrate");
}

// Fades a graphic in each time its object is shown.
void AddFadeIn(GameObject& o, engine::Graphic& graphic) {
  auto& animator = o.AddComponent<engine::Animator>();
  const engine::Ref<engine::Graphic> target = &graphic;
  const float alpha = graphic.color.a;
  animator.AddState(
      "FadeIn",
      [target, alpha](float t) {
        if (engine::Graphic* g = target.Get()) g->color.a = alpha * t;
      },
      look::FADE_SECONDS, false);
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
  const Vec2 row{260.0f, look::HEADER_ROW};
  GameObject& best = Widget(world, header, "Best", Pinned({0.0f, 1.0f}, {look::MARGIN, -look::MARGIN}, row));
  Label(world, best, "Caption", look::BEST, look::HEADER_TEXT_SIZE, Pinned({0.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, row.y}),
        engine::TextAlignX::Left, look::TEXT_DIM);
  ui.bestScore = &Label(world, best, "BestScore", "0", look::HEADER_TEXT_SIZE,
                        Pinned({0.0f, 0.5f}, {104.0f, 0.0f}, {156.0f, row.y}), engine::TextAlignX::Left);

  GameObject& gems = Widget(world, header, "Gems", Pinned({1.0f, 1.0f}, {-look::MARGIN, -look::MARGIN}, row));
  Icon(world, gems, "GemIcon", "gem", Pinned({1.0f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}));
  engine::Text& gold = Label(world, gems, "Gold", "0", look::HEADER_TEXT_SIZE,
                             Pinned({1.0f, 0.5f}, {-64.0f, 0.0f}, {190.0f, row.y}), engine::TextAlignX::Right);
  AddPunch(gold.Object(), "Pop", look::GEM_POP_SECONDS, look::GEM_POP);
  ui.gold = &gold;

  engine::Text& score = Label(world, header, "Score", "0", look::SCORE_SIZE,
                              Pinned({0.5f, 1.0f}, {0.0f, -look::MARGIN - row.y}, {480.0f, 170.0f}));
  AddPunch(score.Object(), "NewScore", look::SCORE_PUNCH_SECONDS, look::SCORE_PUNCH);
  ui.score = &score;
  ui.title = &Label(world, header, "Title", look::GAME_NAME, look::HEADING_SIZE,
                    Pinned({0.5f, 1.0f}, {0.0f, -look::MARGIN}, {400.0f, row.y}));
}

void BuildStartMenu(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& titleHeader = Widget(world, canvas, "TitleHeader", At({0.0f, 330.0f}, {660.0f, 260.0f}));
  Label(world, titleHeader, "Name", look::GAME_NAME, look::TITLE_SIZE, At({0.0f, 30.0f}, {660.0f, 140.0f}));
  Label(world, titleHeader, "Tagline", look::TAGLINE, look::BODY_SIZE, At({0.0f, -80.0f}, {660.0f, 50.0f}),
        engine::TextAlignX::Center, look::TEXT_DIM);
  ui.titleHeader = &titleHeader;

  GameObject& tapToStart = Widget(world, canvas, "TapToStart", At({0.0f, -70.0f}, {520.0f, 470.0f}));
  Label(world, tapToStart, "Prompt", look::CHOOSE_MODE, look::BODY_SIZE, At({0.0f, 205.0f}, {520.0f, 50.0f}),
        engine::TextAlignX::Center, look::TEXT_DIM);
  const Color modeColors[3] = {look::SIMPLE, look::NORMAL, look::ENDLESS};
  for (int mode = 0; mode < 3; ++mode) {
    const Click start = [manager = engine::Ref<UIManager>(&ui), mode] {
      if (UIManager* m = manager.Get()) m->StartGame(mode);
    };
    const bool endless = mode == static_cast<int>(GameMode::Difficulty);
    GameObject& o = WideButton(world, tapToStart,
                               {.name = button::MODES[mode],
                                .position = {0.0f, 110.0f - 130.0f * static_cast<float>(mode)},
                                .color = modeColors[mode],
                                .text = look::MODE_NAMES[mode],
                                .endIcon = endless ? "lock" : "",
                                .endIconName = UIManager::LOCK_ICON_NAME},
                               start)
                        .object;
    if (endless) ui.endlessBtn = &o;
  }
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
  gift.AddComponent<GiftReward>().timerText =
      &Label(world, gift, "Timer", "00:00", look::BODY_SIZE,
             {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 0.0f}, .pivot = {0.5f, 1.0f}, .size = {220.0f, 44.0f}});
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

  // No screen operation shows it: it is shown with the gift button, on the start menu.
  GameObject& daily = Widget(
      world, canvas, button::DAILY_REWARD,
      {.anchorMin = {0.5f, 0.0f}, .anchorMax = {0.5f, 0.0f}, .size = {300.0f, 90.0f}, .position = {0.0f, 290.0f}});
  Fill(daily, look::PRIMARY, 45.0f, "", true);
  Icon(world, daily, "Icon", "gift", Pinned({0.0f, 0.5f}, {20.0f, 0.0f}, {56.0f, 56.0f}));
  ui.dailyRewardBtnText =
      &Label(world, daily, "Label", UIManager::DAILY_REWARD_DUE, look::BODY_SIZE,
             {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}, .size = {-90.0f, 0.0f}, .position = {35.0f, 0.0f}});
  OnClick(daily, Call(ui, &UIManager::GrabDailyReward));
  AddDailyRewardAnimations(daily);
  ui.dailyRewardBtn = &daily;
  gift.AddComponent<ShowAlongside>().target = &daily;
}

void BuildResumePrompt(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& prompt = Widget(world, canvas, "TapToContinue", At({0.0f, -60.0f}, {440.0f, 380.0f}), false);
  GameObject& play = RoundButton(world, prompt, button::CONTINUE, At({0.0f, 50.0f}, {200.0f, 200.0f}), look::PRIMARY,
                                 "play", Call(ui, &UIManager::ContinueGame));
  play.AddComponent<engine::Animator>().AddState("Pulse", Pulse(play), look::PULSE_SECONDS, true);
  Label(world, prompt, "Label", look::TAP_TO_CONTINUE, look::BUTTON_TEXT_SIZE, At({0.0f, -130.0f}, {440.0f, 60.0f}));
  ui.tapToContinue = &prompt;
}

void BuildGameOverMenu(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& menu = Widget(world, canvas, "MenuButtons", At({0.0f, -60.0f}, {560.0f, 540.0f}), false);
  Fill(menu, look::CARD, look::CARD_RADIUS, "", true);
  Label(world, menu, "Title", look::GAME_OVER, look::HEADING_SIZE, At({0.0f, 190.0f}, {500.0f, 80.0f}));
  WideButton(world, menu,
             {.name = button::RESTART,
              .position = {0.0f, 40.0f},
              .color = look::PRIMARY,
              .icon = "restart",
              .text = look::PLAY_AGAIN},
             Call(ui, &UIManager::RestartGame));
  RoundButton(world, menu, button::SHOP, At({-90.0f, -140.0f}, Vec2(look::ROUND_BUTTON)), look::BUTTON, "character",
              Call(ui, &UIManager::OpenShop));
  RoundButton(world, menu, button::LEADERBOARD, At({90.0f, -140.0f}, Vec2(look::ROUND_BUTTON)), look::BUTTON, "trophy",
              ShowLeaderboard(world));
  ui.menuButtons = &menu;
}

void BuildContinuePanel(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Widget(world, canvas, "ContinueLostGame", FullScreen(), false);
  GameObject& card = Card(world, panel, {0.0f, -40.0f}, {580.0f, 700.0f});
  Label(world, card, "Title", look::CONTINUE_TITLE, look::HEADING_SIZE, At({0.0f, 285.0f}, {520.0f, 80.0f}));
  GameObject& ring = Widget(world, card, "Ring", At({0.0f, 140.0f}, {180.0f, 180.0f}));
  Fill(ring, look::COUNTDOWN_RING, 90.0f);
  auto& countDown = panel.AddComponent<ContinuePanel>();
  countDown.countDownText = &Label(world, ring, "CountDown", "5", look::COUNTDOWN_SIZE, FullScreen());
  ui.continueByAdImage = &WideButton(world, card,
                                     {.name = button::CONTINUE_BY_VIDEO,
                                      .position = {0.0f, -20.0f},
                                      .color = look::PRIMARY,
                                      .icon = "video",
                                      .text = look::WATCH_VIDEO},
                                     Call(ui, &UIManager::ResumeLostGameByAds))
                              .background;
  countDown.RecoverCoinText = &WideButton(world, card,
                                          {.name = button::CONTINUE_BY_GEMS,
                                           .position = {0.0f, -150.0f},
                                           .color = look::GEM,
                                           .icon = "gem",
                                           .text = "50"},
                                          Call(ui, &UIManager::ResumeLostGameByCoin))
                                   .label;
  GameObject& decline = Widget(world, card, button::DECLINE, At({0.0f, -280.0f}, {320.0f, 70.0f}));
  Label(world, decline, "Label", look::NO_THANKS, look::BODY_SIZE, FullScreen(), engine::TextAlignX::Center,
        look::TEXT_DIM);
  OnClick(decline, Call(ui, &UIManager::EndGame));
  ui.continueLostGame = &panel;
}

void BuildVideoPanel(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Widget(world, canvas, "VideoPanel", FullScreen(), false);
  GameObject& card = Card(world, panel, {0.0f, -20.0f}, {580.0f, 600.0f});
  Icon(world, card, "Lock", "lock", At({0.0f, 190.0f}, {100.0f, 100.0f}));
  Label(world, card, "Title", look::ENDLESS_TITLE, look::HEADING_SIZE, At({0.0f, 90.0f}, {540.0f, 80.0f}));
  Label(world, card, "Offer", look::ENDLESS_OFFER, look::BODY_SIZE, At({0.0f, 20.0f}, {540.0f, 50.0f}),
        engine::TextAlignX::Center, look::TEXT_DIM);
  WideButton(world, card,
             {.name = button::UNLOCK,
              .position = {0.0f, -130.0f},
              .color = look::ENDLESS,
              .icon = "video",
              .text = look::UNLOCK},
             Call(ui, &UIManager::UnluckEndless));
  RoundButton(world, card, button::CLOSE, Pinned({1.0f, 1.0f}, {-20.0f, -20.0f}, {76.0f, 76.0f}), look::BUTTON, "close",
              Call(ui, &UIManager::HideVideoPanel));
  ui.videoPanel = &panel;
}

void BuildRewardPanel(World& world, GameObject& canvas, UIManager& ui) {
  GameObject& panel = Widget(world, canvas, "RewardUI", FullScreen(), false);
  Fill(panel, look::BLOCKER, 0.0f, "", true);
  auto& controller = panel.AddComponent<RewardUIController>();
  Label(world, panel, "Title", look::REWARD_TITLE, look::HEADING_SIZE, At({0.0f, 330.0f}, {540.0f, 80.0f}));
  GameObject& sunburst = Widget(world, panel, "Sunburst", At({0.0f, 60.0f}, {640.0f, 640.0f}));
  AddFadeIn(sunburst, Fill(sunburst, look::SUNBURST, 0.0f, "sunburst"));
  controller.sunburst = &sunburst;
  GameObject& reward = Widget(world, panel, "Reward", At({0.0f, 60.0f}, {400.0f, 320.0f}));
  Icon(world, reward, "Gem", "gem", At({0.0f, 70.0f}, {130.0f, 130.0f}));
  controller.rewardText = &Label(world, reward, "Count", "0", look::REWARD_SIZE, At({0.0f, -80.0f}, {400.0f, 130.0f}));
  AddRewardAnimations(reward);
  controller.reward = &reward;
  RoundButton(world, panel, button::CLOSE, At({0.0f, -330.0f}, {96.0f, 96.0f}), look::BUTTON, "close",
              Call(ui, &UIManager::HideRewardUI));
  ui.rewardUI = &panel;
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
  BuildGameOverMenu(world, mainCanvas, ui);
  BuildContinuePanel(world, mainCanvas, ui);
  BuildVideoPanel(world, mainCanvas, ui);
  BuildRewardPanel(world, mainCanvas, ui);
  return ui;
}

}  // namespace quintara::scene
