// With reduced motion, decoration keeps still (no breathing, popping or turning, panels there at
// once, the view keeping exactly with the ball) while everything keeps its timing.
#include <gtest/gtest.h>

#include "game/core/camera_controller.h"
#include "game/settings/player_settings.h"
#include "game/ui/reward_ui_controller.h"
#include "game/ui/rewarded_video_request.h"
#include "game/ui/tip_box.h"
#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {

using testing::MainScreens;
namespace button = scene::button;

TEST_F(MainScreens, WithReducedMotionDecorationKeepsStillAndNoticesKeepTheirTime) {
  PlayerSettings::Of(world).SetReducedMotion(true);
  Frames(40);
  EXPECT_EQ(Find("TapToStart")->transform.LocalScale(), engine::Vec3(1.0f)) << "the mode buttons do not breathe";

  Press(button::DAILY_REWARD);
  const auto& reward = *UI().rewardUI->GetComponent<RewardUIController>();
  ASSERT_TRUE(StepUntil([&] { return Shown(reward.sunburst); }));
  Frames(60);
  EXPECT_EQ(Find("Rays", reward.sunburst.Get())->transform.LocalEulerAngles(), engine::Vec3(0.0f));
  EXPECT_EQ(UI().gold->Object().transform.LocalScale(), engine::Vec3(1.0f)) << "the paid gems do not pop";
  Press(button::CLOSE, UI().rewardUI.Get());

  // The endless mode's tip: where it would arrive at once, hidden when it would have arrived.
  Videos(platform::VideoSupply::None);
  StartRun(GameMode::Difficulty);
  ASSERT_TRUE(Shown(UI().videoPanel));
  EXPECT_EQ(Find("Card", UI().videoPanel.Get())->transform.LocalScale(), engine::Vec3(1.0f)) << "no pop-in";
  Press(button::UNLOCK);
  const TipBox& tip = *TipBox::Instance(world);
  EXPECT_EQ(tip.rectTrans->anchoredPosition, RewardedVideoRequest::NO_ADS_TO);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  Frames(static_cast<int>(RewardedVideoRequest::NO_ADS_SECONDS * 60.0f) - 4);
  EXPECT_TRUE(tip.Object().ActiveInHierarchy());
  Frames(4);
  EXPECT_FALSE(tip.Object().ActiveInHierarchy());
}

TEST_F(MainScreens, WithReducedMotionTheViewKeepsExactlyWithTheBall) {
  PlayerSettings::Of(world).SetReducedMotion(true);
  const CameraController& camera = *Ball().cameraController;
  StartRun(GameMode::Normal);
  ASSERT_TRUE(Ball().isRunning);
  for (world.Step(); Ball().isRunning; world.Step()) {
    const engine::Vec3 ball = Ball().GetTransform().Position();
    const engine::Vec3 view = camera.GetTransform().Position();
    EXPECT_NEAR(view.x - ball.x, camera.firstXDistance, 1e-4f);
    EXPECT_NEAR(view.z - ball.z, camera.firstZDistance, 1e-4f);
  }
}

}  // namespace
}  // namespace quintara
