// The reward panel as the scenes lay it out: the gem and its count over a sunburst, a title and a
// close button, over a catcher that keeps taps off the screen under it; hidden until a reward shows
// it. The daily reward and the gifts of "Main" and the video reward of "Shop" are paid through it.
#pragma once

#include "engine/core/world.h"
#include "game/scenes/screen_blocks.h"
#include "game/ui/reward_ui_controller.h"

namespace quintara::scene {

inline constexpr const char* REWARD_PANEL = "RewardUI";

// Makes the panel under `parent` with its RewardUIController's references set; its close button
// calls `onClose`, or hides the panel without one.
RewardUIController& CreateRewardPanel(engine::World& world, engine::GameObject& parent, Click onClose = {});

}  // namespace quintara::scene
