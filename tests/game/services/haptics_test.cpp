// A fall is felt through the SDK's ShakePhone, and nothing is while vibration is off.
#include "game/services/haptics.h"

#include "game/settings/player_settings.h"
#include "tests/game/ui/main_screens_fixture.h"

namespace quintara {
namespace {

using testing::MainScreens;

TEST_F(MainScreens, AFallShakesThePhoneOnceAndNotAtAllWithVibrationOff) {
  const auto shakes = [&] {
    std::vector<int32_t> lengths;
    for (const platform::ActivityCall& call : phone.activity.Calls()) {
      if (call.method == "shakePhone") lengths.push_back(std::get<int32_t>(call.args.at(0)));
    }
    return lengths;
  };
  Videos(platform::VideoSupply::None);  // no continue: each fall ends the run
  StartRun(GameMode::Normal);
  ASSERT_TRUE(Fall());
  EXPECT_EQ(shakes(), std::vector<int32_t>{FALL_VIBRATION_MS});

  PlayerSettings::Of(world).SetVibration(false);
  UI().RestartGame();
  ASSERT_TRUE(StepUntil([&] { return Shown(UI().tapToStart); }));
  StartRun(GameMode::Normal);
  ASSERT_TRUE(Fall());
  EXPECT_EQ(shakes().size(), 1u);
}

}  // namespace
}  // namespace quintara
