// The reward panel's layout and its animations.
#include "game/scenes/reward_panel_object.h"

#include "engine/ui/animator.h"
#include "game/scenes/main_screens.h"
#include "game/ui/ui_motion.h"

namespace quintara::scene {

using engine::GameObject;
using engine::World;

namespace {

// The reward display pops in each time it is shown and jumps on "Reward".
void AddRewardAnimations(GameObject& o) {
  auto& animator = o.AddComponent<engine::Animator>();
  animator.AddState("Appear", motion::FadeIn(o, look::APPEAR_FROM), look::APPEAR_SECONDS, false);
  animator.AddState("Idle", nullptr, 0.0f, false);
  animator.AddState("Celebrate", motion::Punch(o, look::CELEBRATE_PUNCH), look::CELEBRATE_SECONDS, false);
  animator.AddExitTransition("Appear", "Idle");
  animator.AddExitTransition("Celebrate", "Idle");
  animator.AddAnyStateTransition(RewardUIController::REWARD_TRIGGER, "Celebrate");
}

// The sunburst fades in when the count-up ends, and its rays turn for as long as it is shown.
GameObject& AddSunburst(World& world, GameObject& parent, const Place& place) {
  GameObject& sunburst = Widget(world, parent, "Sunburst", place);
  GameObject& rays = Widget(world, sunburst, "Rays", FullScreen());
  Fill(rays, look::SUNBURST, 0.0f, "sunburst");
  rays.AddComponent<engine::Animator>().AddState("Turn", motion::Turn(rays, 1.0f), look::SUNBURST_TURN_SECONDS, true);
  // Fades without growing: a picture that large is drawn again at each new size.
  AddAppear(sunburst, 1.0f);
  return sunburst;
}

}  // namespace

RewardUIController& CreateRewardPanel(World& world, GameObject& parent, Click onClose) {
  GameObject& panel = Widget(world, parent, REWARD_PANEL, FullScreen(), false);
  auto& controller = panel.AddComponent<RewardUIController>();
  GameObject& card = Card(world, panel, {0.0f, 0.0f}, {580.0f, 700.0f}, Around::Dimmed);
  Label(world, card, "Title", TextId::REWARD_TITLE, look::HEADING_SIZE, At({0.0f, 275.0f}, {460.0f, look::HEADING_BOX}),
        On::Dark);
  controller.sunburst = &AddSunburst(world, card, At({0.0f, 40.0f}, {520.0f, 520.0f}));
  GameObject& reward = Widget(world, card, "Reward", At({0.0f, 20.0f}, {400.0f, 320.0f}));
  Icon(world, reward, "Gem", "gem", At({0.0f, 70.0f}, {150.0f, 150.0f}));
  controller.rewardText =
      &Label(world, reward, "Count", "0", look::REWARD_SIZE, At({0.0f, -90.0f}, {400.0f, 130.0f}), On::Game);
  AddRewardAnimations(reward);
  controller.reward = &reward;
  if (!onClose) {
    onClose = [shown = engine::ObjectRef(&panel)] {
      if (shown) shown->SetActive(false);
    };
  }
  CloseButton(world, card, button::CLOSE, std::move(onClose));
  AddAppear(card);
  return controller;
}

}  // namespace quintara::scene
