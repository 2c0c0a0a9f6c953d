// The layout of the screens of "Main": on a small and a large portrait phone, a tall one and a
// landscape window, no two visible widgets of a screen overlap and none leaves the window.
#include "game/scenes/main_screens.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/characters/character_scroller.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/scenes/main_screens_values.h"
#include "game/services/cross_promotion_manager.h"
#include "game/ui/rewarded_video_request.h"
#include "game/ui/tip_box.h"
#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {
using testing::MainScreens;

bool IsAncestor(const engine::GameObject& a, const engine::GameObject& b) {
  for (const engine::GameObject* o = b.transform.Parent(); o != nullptr; o = o->transform.Parent()) {
    if (o == &a) return true;
  }
  return false;
}

bool Draws(const engine::GameObject& o) {
  for (const auto& c : o.Components()) {
    const auto* graphic = dynamic_cast<const engine::Graphic*>(c.get());
    if (graphic == nullptr || !graphic->IsActiveAndEnabled() || graphic->color.a <= 0.0f) continue;
    const auto* text = dynamic_cast<const engine::Text*>(graphic);
    if (text == nullptr || !text->text.empty()) return true;
  }
  return false;
}

// The widgets drawn under `root`, with their rects in window pixels.
void Drawn(engine::GameObject& root, std::vector<engine::GameObject*>& out) {
  if (!root.ActiveInHierarchy()) return;
  if (root.GetComponent<engine::RectTransform>() != nullptr && Draws(root)) out.push_back(&root);
  for (engine::GameObject* child : root.transform.Children()) Drawn(*child, out);
}

engine::UiRect RectOf(const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); }

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  constexpr float TOUCH = 0.5f;  // rects that only share an edge do not overlap
  return a.x + TOUCH < b.x + b.width && b.x + TOUCH < a.x + a.width && a.y + TOUCH < b.y + b.height &&
         b.y + TOUCH < a.y + a.height;
}

// Widgets that lie inside one another (a label on its button, a card on its panel) are one
// piece; any other two drawn on the same screen must keep apart, inside the window and above the
// SDK's banner strip. A backdrop as wide as the window lies under everything by design.
void ExpectLaidOut(const std::vector<engine::GameObject*>& widgets, const engine::Screen& screen) {
  const float scale = std::min(static_cast<float>(screen.width) / engine::Canvas::REFERENCE_WIDTH,
                               static_cast<float>(screen.height) / engine::Canvas::REFERENCE_HEIGHT);
  const float bannerTop = static_cast<float>(screen.height) - scene::look::BANNER_HEIGHT * scale;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const engine::UiRect a = RectOf(*widgets[i]);
    EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= static_cast<float>(screen.width) + 0.5f &&
                a.y + a.height <= static_cast<float>(screen.height) + 0.5f)
        << widgets[i]->Name() << " leaves the window";
    const bool backdrop = a.width >= static_cast<float>(screen.width) - 0.5f;
    EXPECT_TRUE(backdrop || a.y + a.height <= bannerTop + 0.5f) << widgets[i]->Name() << " lies under the banner";
    for (size_t j = i + 1; j < widgets.size(); ++j) {
      if (IsAncestor(*widgets[i], *widgets[j]) || IsAncestor(*widgets[j], *widgets[i])) continue;
      EXPECT_FALSE(Overlap(a, RectOf(*widgets[j]))) << widgets[i]->Name() << " and " << widgets[j]->Name();
    }
  }
}

TEST_F(MainScreens, NoScreenHasOverlappingWidgetsAtAnyWindowSize) {
  UIManager& ui = UI();
  struct Case {
    const char* name;
    std::function<void()> show;
    engine::ObjectRef panel;  // a panel over the screen: its own widgets and the header are checked
  };
  const Case screens[] = {
      {"start", [&] { ui.ShowStartUI(); }, {}},
      {"game", [&] { ui.ShowGameUI(); }, {}},
      {"continue", [&] { ui.ShowGameUI(), ui.ShowContinueLostGameUI(); }, ui.continueLostGame},
      {"resume", [&] { ui.ShowGameUI(), ui.ShowResumeUI(); }, {}},
      {"game over", [&] { ui.ShowGameUI(), ui.ShowGameOverUI(); }, {}},
      {"reward", [&] { ui.ShowStartUI(), ui.ShowRewardUI(20); }, ui.rewardUI},
      {"endless unlock", [&] { ui.ShowStartUI(), ui.StartGame(2); }, ui.videoPanel},
      {"settings", [&] { ui.ShowStartUI(), Find("SettingsPanel")->SetActive(true); }, Find("SettingsPanel")},
  };
  const engine::Screen sizes[] = {{405, 720}, {1080, 1920}, {720, 1600}, {1280, 720}};
  for (const engine::Screen& size : sizes) {
    world.GetScreen() = size;
    for (const Case& s : screens) {
      SCOPED_TRACE(::testing::Message() << s.name << " at " << size.width << "x" << size.height);
      ui.Reset();
      ui.HideRewardUI();
      ui.HideVideoPanel();
      Find("SettingsPanel")->SetActive(false);
      s.show();
      std::vector<engine::GameObject*> widgets;
      if (s.panel) {
        Drawn(*ui.header, widgets);
        Drawn(*s.panel, widgets);
      } else {
        Drawn(*ui.mainCanvas, widgets);
      }
      ASSERT_GT(widgets.size(), 2u);
      ExpectLaidOut(widgets, size);
    }
  }
}

// 48 dp, the platform's guideline for a finger's target, on a 360 dp wide phone of 405 x 720 pixels.
constexpr float FINGER_PX = 48.0f * 405.0f / 360.0f;

// Every button shown on every screen of both scenes is at least a finger wide and tall.
TEST_F(MainScreens, EveryButtonOfEveryScreenIsAFingerWideOnAPhone) {
  world.GetScreen() = {405, 720};
  int checked = 0;
  const auto expectFingerSized = [&](const char* screen) {
    SCOPED_TRACE(screen);
    Frames(30);  // panels grow into their size as they appear
    std::vector<engine::Button*> buttons;
    world.FindComponents(buttons);
    for (const engine::Button* b : buttons) {
      if (b->Object().GetComponent<engine::RectTransform>() == nullptr) continue;  // a whole canvas
      const engine::UiRect r = RectOf(b->Object());
      EXPECT_GE(r.width, FINGER_PX - 0.01f) << b->Object().Name();
      EXPECT_GE(r.height, FINGER_PX - 0.01f) << b->Object().Name();
      ++checked;
    }
  };
  UIManager& ui = UI();
  expectFingerSized("start menu");
  ui.ShowRewardUI(5);
  expectFingerSized("reward");
  ui.HideRewardUI();
  ui.StartGame(2);
  expectFingerSized("endless unlock");
  ui.HideVideoPanel();
  if (auto* promotion = CrossPromotionManager::Instance(world)) {
    promotion->crossPromotionPanel->SetActive(true);
    expectFingerSized("cross-promotion");
    promotion->crossPromotionPanel->SetActive(false);
  }
  StartRun(GameMode::Normal);
  Back();
  expectFingerSized("pause");
  TapAt({10.0f, 10.0f});
  expectFingerSized("count-in");
  ASSERT_TRUE(Fall());
  expectFingerSized("continue");
  SetGems(100);
  Press(scene::button::CONTINUE_BY_GEMS);
  expectFingerSized("continue prompt");
  Press(scene::button::CONTINUE);
  ASSERT_TRUE(Fall());
  Press(scene::button::DECLINE);
  ASSERT_TRUE(StepUntil([&] { return Shown(UI().menuButtons); }));
  expectFingerSized("game over");
  Press(scene::button::SHOP);
  Frames(2);
  ASSERT_EQ(world.ActiveSceneName(), "Shop");
  expectFingerSized("character screen");
  world.FindComponent<CharacterScroller>()->LockButton();
  expectFingerSized("gems for a video");
  EXPECT_GT(checked, 30);
}

// The endless button's label keeps to the middle of its pill, locked or not; the tips land clear
// of the buttons they answer; the start menu's endless button, daily reward and icon row keep a
// clear gap between them on a small phone.
TEST_F(MainScreens, LabelsKeepToTheirButtonsAndTipsAndRowsKeepClearOfTheButtons) {
  world.GetScreen() = {405, 720};
  UIManager& ui = UI();
  engine::GameObject& endless = *ui.endlessBtn;
  const auto centreX = [](const engine::UiRect& r) { return r.x + r.width * 0.5f; };
  const engine::GameObject& label = *Find("Label", &endless);
  EXPECT_NEAR(centreX(RectOf(label)), centreX(RectOf(endless)), 0.5f);
  Find(UIManager::LOCK_ICON_NAME, &endless)->SetActive(false);  // as after the unlock
  EXPECT_NEAR(centreX(RectOf(label)), centreX(RectOf(endless)), 0.5f);

  const auto gap = [&](const engine::GameObject& above, const engine::GameObject& below) {
    return RectOf(below).y - (RectOf(above).y + RectOf(above).height);
  };
  EXPECT_GE(gap(endless, *ui.dailyRewardBtn), 16.0f);
  EXPECT_GE(gap(*ui.dailyRewardBtn, *ui.characterSelectBtn), 16.0f);

  // Where each tip lands, against the buttons of the panel it answers.
  TipBox& tip = *TipBox::Instance(world);
  const auto landed = [&](engine::Vec2 at) {
    tip.rectTrans->anchoredPosition = at;
    return RectOf(tip.Object());
  };
  ui.StartGame(2);
  EXPECT_FALSE(Overlap(landed(RewardedVideoRequest::NO_ADS_TO), RectOf(*Find(scene::button::UNLOCK))));
  ui.HideVideoPanel();
  ui.ShowContinueLostGameUI();
  for (const char* b : {scene::button::CONTINUE_BY_VIDEO, scene::button::CONTINUE_BY_GEMS, scene::button::DECLINE})
    EXPECT_FALSE(Overlap(landed(UIManager::GEMS_SHORT_TO), RectOf(*Find(b)))) << b;
  const engine::UiRect shortTip = landed(UIManager::GEMS_SHORT_FROM);
  const float bannerTop = 720.0f - scene::look::BANNER_HEIGHT * 720.0f / 1280.0f;
  EXPECT_LE(shortTip.y + shortTip.height, bannerTop + 0.5f) << "it rises from above the banner";
}

// The daily reward button's triggers come every frame, and each state holds from its first frame.
TEST_F(MainScreens, TheDailyRewardButtonBreathesWhileDueAndRestsWithoutBouncingBack) {
  const engine::GameObject& daily = *Find(scene::button::DAILY_REWARD);
  const engine::Animator& animator = *daily.GetComponent<engine::Animator>();
  const auto holds = [&](const char* state) {
    for (int i = 0; i < 40; ++i) {
      world.Step();
      EXPECT_EQ(animator.CurrentStateName(), state) << "frame " << i;
    }
  };
  ASSERT_TRUE(StepUntil([&] { return animator.IsInState("Active"); }, 10));  // due on a fresh install
  holds("Active");
  Press(scene::button::DAILY_REWARD);
  holds("Inactive");
  EXPECT_EQ(daily.transform.LocalScale().x, 1.0f);
  DailyRewardController::Instance(world)->SetNextRewardTime(0);  // due again
  world.Step();
  holds("Active");
}

TEST_F(MainScreens, TheRewardsCelebrationTurnsItsSunburst) {
  UI().ShowRewardUI(3);
  ASSERT_TRUE(StepUntil([&] { return Find("Sunburst")->ActiveInHierarchy(); }));
  const engine::GameObject& rays = *Find("Rays");
  const float first = rays.transform.LocalEulerAngles().z;
  Frames(30);
  EXPECT_NE(rays.transform.LocalEulerAngles().z, first);
}

}  // namespace
}  // namespace quintara
