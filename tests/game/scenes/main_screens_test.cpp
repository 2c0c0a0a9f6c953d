// The layout of the screens of "Main": on a small and a large portrait phone, a tall one and a
// landscape window, no two visible widgets of a screen overlap and none leaves the window.
#include "game/scenes/main_screens.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/gifts/daily_reward_controller.h"
#include "game/scenes/main_screens_values.h"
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
