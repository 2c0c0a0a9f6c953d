// The reward panel's layout and its animations.
#include "game/scenes/reward_panel_object.h"

#include "engine/ui/animator.h"
#include "game/scenes/main_screens.h"

namespace quintara::scene {

using engine::GameObject;
using engine::World;

namespace {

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

}  // namespace

RewardUIController& CreateRewardPanel(World& world, GameObject& parent, Click onClose) {
  GameObject& panel = Widget(world, parent, REWARD_PANEL, FullScreen(), false);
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
  if (!onClose) {
    onClose = [shown = engine::ObjectRef(&panel)] {
      if (shown) shown->SetActive(false);
    };
  }
  RoundButton(world, panel, button::CLOSE, At({0.0f, -330.0f}, {96.0f, 96.0f}), look::BUTTON, "close",
              std::move(onClose));
  return controller;
}

}  // namespace quintara::scene
