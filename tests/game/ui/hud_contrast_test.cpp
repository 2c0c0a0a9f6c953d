// Labels that lie over the game, not on a card or a button of their own, stay readable over
// whatever the game shows behind them, the palest plane included: each is outlined, and its ink
// keeps 4.5:1 against its outline laid over white and over the darkest of the scene.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/colour_vision.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/main_scene_values.h"
#include "game/scenes/shop_scene.h"
#include "tests/game/core/main_scene_fixture.h"

namespace quintara {
namespace {

using testing::MainScene;

constexpr float READABLE = 4.5f;
constexpr float THINNEST_OUTLINE_PX = 1.5f;  // at the smallest phone size

bool Contains(const engine::UiRect& outer, const engine::UiRect& inner) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// On a fill of its own: an opaque image (or a button's, which may be fading in) on it or above it
// whose rect holds the label's.
bool OnAFill(const engine::Text& label) {
  const engine::UiRect box = label.Object().GetComponent<engine::RectTransform>()->ScreenRect();
  for (const engine::GameObject* o = &label.Object(); o != nullptr; o = o->transform.Parent()) {
    const auto* image = o->GetComponent<engine::Image>();
    const auto* rect = o->GetComponent<engine::RectTransform>();
    const bool fill = image != nullptr && (image->color.a >= 0.5f || image->raycastTarget);
    if (fill && rect != nullptr && Contains(rect->ScreenRect(), box)) return true;
  }
  return false;
}

engine::Color Over(const engine::Color& top, const engine::Color& under) {
  return {top.r * top.a + under.r * (1.0f - top.a), top.g * top.a + under.g * (1.0f - top.a),
          top.b * top.a + under.b * (1.0f - top.a), 1.0f};
}

TEST_F(MainScene, EveryLabelOverTheGameIsOutlinedAndReadableOverThePalestAndTheDarkestBackground) {
  world.GetScreen() = {405, 720};
  std::set<std::string> checked;
  for (const char* sceneName : {scene::MAIN, scene::SHOP}) {
    world.LoadSceneNow(sceneName);
    std::vector<engine::Canvas*> canvases;
    world.FindComponents(canvases);
    for (const engine::Canvas* canvas : canvases) {
      if (canvas->Object().Name() == "PauseCanvas") continue;  // over a dimmed, stopped frame
      std::vector<engine::Text*> labels;
      canvas->Object().GetComponentsInChildren(labels, true);
      for (const engine::Text* label : labels) {
        if (OnAFill(*label)) continue;
        const std::string& name = label->Object().Name();
        checked.insert(name);
        EXPECT_GE(label->outlineWidth * canvas->ScaleFactor(), THINNEST_OUTLINE_PX) << sceneName << "/" << name;
        for (const engine::Color& behind : {engine::Color(1.0f), scene::SKY_COLOR}) {
          const engine::Color ring = Over(label->outlineColor, behind);
          EXPECT_GE(ContrastRatio(Over(label->color, ring), ring), READABLE) << sceneName << "/" << name;
        }
      }
    }
  }
  for (const char* over : {"Score", "BestScore", "Gold", "Tagline", "Prompt", "Timer", "TotalCoins", "SwipeHint"}) {
    EXPECT_TRUE(checked.contains(over)) << over;
  }
}

}  // namespace
}  // namespace quintara
