// The walk's script: each step waits for its screen, gives it time to settle, then presses a
// button or takes the picture.
#include "app/screens_walk.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/autoplay_shopper.h"
#include "game/characters/character.h"
#include "game/characters/character_scroller.h"
#include "game/core/score_manager.h"
#include "game/scenes/main_screens.h"
#include "game/scenes/settings_panel_object.h"
#include "game/scenes/shop_scene_values.h"
#include "game/scenes/splash_scene.h"
#include "game/ui/count_in.h"
#include "game/ui/pause_overlay.h"
#include "game/ui/price_tag.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/tip_box.h"
#include "game/ui/ui_manager.h"
#include "platform/desktop/sdk_screens.h"

namespace quintara::app {
namespace {

using engine::World;

constexpr double SPLASH_AT = 0.1;  // game seconds into the splash: what a player sees first
constexpr double SETTLE = 0.8;     // real seconds for a screen's fade-ins to end
constexpr double PRESS_SETTLE = 0.5;
constexpr int GAME_SCORE = 5;  // the run's picture is taken at this score
constexpr int SECOND_RUN = 3;  // points the continued run scores before it falls again
constexpr int SHORT_RUN = 1;   // points of the last run before its first fall: no new best
// Real seconds into the count-in for its picture: the first number settled, the second to come.
constexpr double COUNT_IN_AT = 0.35;
// Held steps of the swipe to the next character: a step a frame is one unit at the carousel's
// defaults, and neighbours are three apart.
constexpr int SHOP_SWIPE_STEPS = 3;

// Ready once "Main" is up with its UI manager and `shown` holds for it.
template <class Shown>
std::function<bool(World&)> OnMain(Shown shown) {
  return [shown](World& world) {
    UIManager* ui = UIManager::Instance(world);
    return ui != nullptr && shown(*ui, world);
  };
}

bool Celebrating(const UIManager& ui) {
  const engine::GameObject* panel = ui.rewardUI.Get();
  const auto* controller = panel != nullptr ? panel->GetComponent<RewardUIController>() : nullptr;
  return Shown(ui.rewardUI) && controller != nullptr && !controller->isRewarding && Shown(controller->sunburst);
}

bool TipShown(World& world) {
  const TipBox* tip = TipBox::Instance(world);
  return tip != nullptr && tip->Object().ActiveInHierarchy();
}

int Score(World& world) {
  const ScoreManager* score = ScoreManager::Instance(world);
  return score != nullptr ? score->Score() : 0;
}

template <class T>
bool Shown(const engine::Ref<T>& component) {
  return component && component->Object().ActiveInHierarchy();
}

// Ready once the character screen is up, its centred character settled (no snap under way) and
// `shown` holds for it.
template <class Shown>
std::function<bool(World&)> OnShop(Shown shown) {
  return [shown](World& world) {
    const CharacterScroller* carousel = CharacterScroller::Instance(world);
    const engine::GameObject* current = carousel != nullptr ? carousel->CurrentCharacter() : nullptr;
    if (current == nullptr || std::abs(current->transform.Position().x - carousel->centerPoint.x) > 1e-3f) return false;
    return shown(*carousel, *current->GetComponent<Character>());
  };
}

bool Affordable(const UIManager& ui) {
  const PriceTag* price = ui.continuePrice.Get();
  return price != nullptr && price->Affordable();
}

bool PauseShown(World& world) {
  const PauseOverlay* pause = world.FindComponent<PauseOverlay>();
  return pause != nullptr && pause->GamePaused();
}

// Neither the video offer nor the reward panel is open.
bool NoPanel(const CharacterScroller& carousel) { return !Shown(carousel.videoPanel) && !Shown(carousel.rewardUI); }

}  // namespace

ScreensWalk::ScreensWalk(std::string folder, platform::DesktopActivity& sdk) : folder_(std::move(folder)), sdk_(sdk) {
  namespace button = scene::button;
  Picture(
      "the splash", [](World& w) { return w.ActiveSceneName() == scene::SPLASH && w.GetTime().time >= SPLASH_AT; }, 0.0,
      "splash.png");
  Picture("the start menu", OnMain([](UIManager& ui, World&) { return Shown(ui.tapToStart); }), SETTLE, "start.png");

  // The settings, from the gear, and back.
  Press("the settings button", OnMain([](UIManager& ui, World&) { return Shown(ui.settingsBtn); }), button::SETTINGS);
  const auto settings = [](World& w) {
    const engine::GameObject* panel = w.Find("SettingsPanel");
    return panel != nullptr && panel->ActiveInHierarchy();
  };
  Picture("the settings panel", settings, SETTLE, "settings.png");
  Press("the settings panel", settings, scene::settings_button::CLOSE);

  // The daily reward is due on a fresh install: its button opens the reward panel.
  Press("the daily reward button", OnMain([](UIManager& ui, World&) { return Shown(ui.dailyRewardBtn); }),
        button::DAILY_REWARD);
  Picture("the reward's celebration", OnMain([](UIManager& ui, World&) { return Celebrating(ui); }), 0.6, "reward.png");
  Press("the reward panel", OnMain([](UIManager& ui, World&) { return Shown(ui.rewardUI); }), button::CLOSE);

  Press("the start menu without the reward panel",
        OnMain([](UIManager& ui, World&) { return Shown(ui.tapToStart) && !Shown(ui.rewardUI); }),
        button::MODES[static_cast<int>(GameMode::Difficulty)]);
  const auto unlockPanel = OnMain([](UIManager& ui, World&) { return Shown(ui.videoPanel); });
  Picture("the endless unlock panel", unlockPanel, SETTLE, "endless_unlock.png");
  Wait("the endless unlock panel", unlockPanel, 0.0,
       [this](World&, engine::InputState&) { sdk_.SupplyVideos(platform::VideoSupply::None); });
  Press("the endless unlock panel with no video to show", unlockPanel, button::UNLOCK);
  Picture("the tip", TipShown, 0.2, "tip.png");
  Wait(
      "the tip to land", [](World& w) { return !TipShown(w); }, 0.0,
      [this](World&, engine::InputState&) { sdk_.SupplyVideos(platform::VideoSupply::Available); });
  Press("the endless unlock panel with a video to show", unlockPanel, button::UNLOCK);

  Wait("the start menu after the unlock",
       OnMain([](UIManager& ui, World&) { return Shown(ui.tapToStart) && !Shown(ui.videoPanel); }), 0.0,
       [this](World& w, engine::InputState&) {
         bot_ =
             std::make_unique<AutoplayBot>(w, AutoplayDesc{.startRuns = false, .stopTappingAtScore = GAME_SCORE + 1});
       });
  Press("the start menu", OnMain([](UIManager& ui, World&) { return Shown(ui.tapToStart); }),
        button::MODES[static_cast<int>(GameMode::Normal)]);
  Picture(
      "a run", [](World& w) { return Score(w) >= GAME_SCORE; }, 0.0, "game.png", true);
  // The back key pauses the run; a tap on the pause screen counts in before the ball rolls on.
  Back(
      "a run to pause", [](World& w) { return Score(w) >= GAME_SCORE; }, true);
  Tap("the pause screen", PauseShown, {0.5f, 0.3f}, true);
  const auto countingIn = OnMain([](UIManager& ui, World&) { return ui.countIn && ui.countIn->Counting(); });
  Picture("the count-in after the pause", countingIn, COUNT_IN_AT, "resume_countdown.png", true);
  const auto offer = OnMain([](UIManager& ui, World&) { return Shown(ui.continueLostGame); });
  Picture("the continue offer", offer, 1.2, "continue.png", true);
  Press("the continue offer", offer, button::CONTINUE_BY_GEMS);
  const auto prompt = OnMain([](UIManager& ui, World&) { return Shown(ui.tapToContinue); });
  Picture("the continue prompt", prompt, SETTLE, "resume.png");
  Wait("the continue prompt", prompt, 0.0, [this](World& w, engine::InputState&) {
    bot_ =
        std::make_unique<AutoplayBot>(w, AutoplayDesc{.startRuns = false, .stopTappingAtScore = Score(w) + SECOND_RUN});
  });
  // Anywhere on the screen, away from the prompt's play sign.
  Tap("the continue prompt", prompt, {0.2f, 0.25f});
  Press("the second continue offer", offer, button::DECLINE, true);
  const auto gameOver = OnMain([](UIManager& ui, World&) { return Shown(ui.menuButtons); });
  Picture("the game-over menu with a new best",
          OnMain([](UIManager& ui, World&) { return Shown(ui.menuButtons) && Shown(ui.newBest); }), SETTLE,
          "new_best.png");

  // The character screen: the chosen character, a locked one, gems by video until it can be paid
  // for (two videos past what the walk has left), then bought.
  Press("the game-over menu", gameOver, button::SHOP);
  Picture("the character screen", OnShop([](const CharacterScroller&, const Character&) { return true; }), SETTLE,
          "shop.png");
  Swipe("the character screen", OnShop([](const CharacterScroller& c, const Character&) { return NoPanel(c); }),
        SHOP_SWIPE_STEPS);
  const auto locked =
      OnShop([](const CharacterScroller& c, const Character& current) { return !current.IsUnlocked() && NoPanel(c); });
  Picture(
      "a locked character",
      [locked](World& w) { return locked(w) && Shown(CharacterScroller::Instance(w)->lockButton); }, SETTLE,
      "shop_locked.png");
  Press("a locked character", locked, scene::shop::button::LOCK);
  const auto videoOffer = OnShop([](const CharacterScroller& c, const Character&) { return Shown(c.videoPanel); });
  Picture("the video offer", videoOffer, SETTLE, "shop_video.png");
  Press("the video offer", videoOffer, scene::shop::button::WATCH_VIDEO);
  WatchVideoIfLocked();
  const auto affordable =
      OnShop([](const CharacterScroller& c, const Character&) { return NoPanel(c) && Shown(c.unlockButton); });
  Picture("an affordable character", affordable, SETTLE, "shop_affordable.png");
  Press("an affordable character", affordable, scene::shop::button::UNLOCK);
  const auto bought = OnShop([](const CharacterScroller& c, const Character& current) {
    return NoPanel(c) && Shown(c.selectButon) && !current.isFree;
  });
  Picture("a bought character", bought, SETTLE, "shop_owned.png");
  Press("a bought character", bought, scene::shop::button::SELECT);

  // The character screen again: the one in use reads as chosen; its close button goes back.
  const auto startMenu = OnMain([](UIManager& ui, World&) { return Shown(ui.tapToStart) && !Shown(ui.rewardUI); });
  Press("the start menu with the character bought", startMenu, button::CHARACTER);
  const auto selected = OnShop([](const CharacterScroller& c, const Character& current) {
    return NoPanel(c) && Shown(c.selectButon) && !current.isFree;
  });
  Picture("the character in use", selected, SETTLE, "shop_selected.png");
  Press("the character in use", selected, scene::shop::button::BACK);

  // A short run whose second continue the gems left do not cover: the tip says why.
  Wait("the start menu after the character screen", startMenu, 0.0, [this](World& w, engine::InputState&) {
    bot_ = std::make_unique<AutoplayBot>(w, AutoplayDesc{.startRuns = false, .stopTappingAtScore = SHORT_RUN});
  });
  Press("the start menu for a short run", startMenu, button::MODES[static_cast<int>(GameMode::Normal)]);
  Press("the short run's continue offer", OnMain([](UIManager& ui, World&) { return Shown(ui.continueLostGame); }),
        button::CONTINUE_BY_GEMS, true);
  Wait("the short run's prompt", prompt, 0.0, [this](World& w, engine::InputState&) {
    bot_ = std::make_unique<AutoplayBot>(w, AutoplayDesc{.startRuns = false, .stopTappingAtScore = Score(w) + 1});
  });
  Press("the short run's prompt", prompt, button::CONTINUE);
  const auto shortOffer = OnMain([](UIManager& ui, World&) { return Shown(ui.continueLostGame) && !Affordable(ui); });
  Press("a continue the gems do not cover", shortOffer, button::CONTINUE_BY_GEMS, true);
  Picture(
      "the tip that the gems are short", [shortOffer](World& w) { return shortOffer(w) && TipShown(w); }, 0.5,
      "continue_short.png", true);
  Press("the continue the gems do not cover", shortOffer, button::DECLINE, true);
  Picture("the game-over menu",
          OnMain([](UIManager& ui, World&) { return Shown(ui.menuButtons) && !Shown(ui.newBest); }), SETTLE,
          "gameover.png");
}

void ScreensWalk::WatchVideoIfLocked() {
  // Waits for the reward of the video before to be paid and its panel to close.
  const auto settled = OnShop([](const CharacterScroller& c, const Character&) {
    return NoPanel(c) && (Shown(c.lockButton) || Shown(c.unlockButton));
  });
  Wait("the video's reward", settled, PRESS_SETTLE, [this](World& world, engine::InputState& state) {
    if (Shown(CharacterScroller::Instance(world)->lockButton)) PressButton(world, state, scene::shop::button::LOCK);
  });
  Wait("the video offer or the unlock", OnShop([](const CharacterScroller& c, const Character&) {
         return Shown(c.videoPanel) || Shown(c.unlockButton);
       }),
       PRESS_SETTLE, [this](World& world, engine::InputState& state) {
         if (Shown(CharacterScroller::Instance(world)->videoPanel)) {
           PressButton(world, state, scene::shop::button::WATCH_VIDEO);
         }
       });
}

ScreensWalk::~ScreensWalk() = default;

void ScreensWalk::Wait(const char* what, Ready ready, double settle, Act act, bool playing) {
  steps_.push_back({what, std::move(ready), settle, std::move(act), playing});
}

void ScreensWalk::Picture(const char* what, Ready ready, double settle, const char* file, bool playing) {
  Wait(
      what, std::move(ready), settle,
      [this, file](World&, engine::InputState&) { pictureDue_ = fmt::format("{}/{}", folder_, file); }, playing);
}

void ScreensWalk::Press(const char* what, Ready ready, const char* button, bool playing) {
  Wait(
      what, std::move(ready), PRESS_SETTLE,
      [this, button](World& world, engine::InputState& state) { PressButton(world, state, button); }, playing);
}

void ScreensWalk::Tap(const char* what, Ready ready, engine::Vec2 at, bool playing) {
  Wait(
      what, std::move(ready), PRESS_SETTLE,
      [this, at](World& world, engine::InputState& state) {
        const engine::Screen& screen = world.GetScreen();
        press_.Press(state, {static_cast<float>(screen.width) * at.x, static_cast<float>(screen.height) * at.y});
      },
      playing);
}

void ScreensWalk::Back(const char* what, Ready ready, bool playing) {
  Wait(
      what, std::move(ready), 0.0,
      [](World&, engine::InputState& state) { state.keyUp[static_cast<size_t>(engine::Key::Escape)] = true; }, playing);
}

void ScreensWalk::Swipe(const char* what, Ready ready, int steps) {
  Wait(what, std::move(ready), PRESS_SETTLE, [this, steps](World& world, engine::InputState& state) {
    swipeAt_ = {static_cast<float>(world.GetScreen().width) * 0.5f,
                static_cast<float>(world.GetScreen().height) * 0.5f};
    engine::PointerPress::Down(state, swipeAt_);
    swipeSteps_ = steps;
  });
}

void ScreensWalk::PressButton(World& world, engine::InputState& state, const char* name) {
  const engine::GameObject* button = world.Find(name);
  const engine::RectTransform* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return GiveUp(fmt::format("there is no button \"{}\" to press", name));
  const engine::Vec2 centre = rect->ScreenRect().Centre();
  const engine::Screen& screen = world.GetScreen();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(screen.width) ||
      centre.y > static_cast<float>(screen.height)) {
    return GiveUp(fmt::format("the button \"{}\" is off the screen, at ({:.0f}, {:.0f})", name, centre.x, centre.y));
  }
  press_.Press(state, centre);
}

void ScreensWalk::Sample(engine::InputState& state, World& world) {
  if (Finished()) return;
  if (press_.Release(state)) return;
  if (swipeSteps_ > 0) {
    // A swipe under way: one step a frame, then up where it ends.
    swipeAt_.x -= AutoplayShopper::DRAG_STEP;
    state.pointerHeld = true;
    state.pointerPosition = swipeAt_;
    if (--swipeSteps_ == 0) press_.LiftNextFrame(swipeAt_);
    return;
  }
  const Step& step = steps_[step_];
  const double now = world.GetTime().unscaledTime;
  if (stepSince_ < 0.0) stepSince_ = now;
  if (step.playing && bot_) bot_->Sample(state, world);
  // A rewarded video plays over everything for a few seconds: its screen takes every press.
  const platform::SdkScreens* sdkScreens = sdk_.Screens();
  if (sdkScreens != nullptr && sdkScreens->VideoPlaying()) {
    readySince_ = -1.0;
    return;
  }
  if (!step.ready(world)) {
    readySince_ = -1.0;  // it has to stay up for the whole settle
    if (now - stepSince_ > PATIENCE) GiveUp(fmt::format("gave up after {:g} s waiting for {}", PATIENCE, step.what));
    return;
  }
  if (readySince_ < 0.0) readySince_ = now;
  if (now - readySince_ < step.settle) return;
  step.act(world, state);
  ++step_;
  stepSince_ = readySince_ = -1.0;
}

void ScreensWalk::PictureWritten(bool written, std::vector<std::string> texts) {
  if (written) {
    engine::log::Info("screens: wrote {}", pictureDue_);
    texts_.emplace_back(std::filesystem::path(pictureDue_).filename().string(), std::move(texts));
    WriteTexts();
  } else {
    GiveUp(fmt::format("could not write {}", pictureDue_));
  }
  pictureDue_.clear();
}

// Written again after every picture, so a walk that gives up leaves those it took.
void ScreensWalk::WriteTexts() {
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const auto& [picture, texts] : texts_) all[picture] = texts;
  const std::string path = fmt::format("{}/{}", folder_, TEXTS);
  std::ofstream out(path, std::ios::trunc);
  out << all.dump(2) << "\n";
  if (!out) GiveUp(fmt::format("could not write {}", path));
}

void ScreensWalk::GiveUp(const std::string& why) {
  engine::log::Error("screens: {}", why);
  failed_ = true;
}

}  // namespace quintara::app
