// The desktop activity keeps the calls with their arguments copied and answers what was set.
#include "platform/desktop/desktop_activity.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/recorder.h"

namespace platform {
namespace {

// Uses the desktop activity as a recorder with settable answers. Call, CallFlag and CallText add
// to one list in call order, while SetFlag and SetText decide what later questions return. The
// list has a cap and drops its oldest entries first. A video request can also be answered by a
// message, which needs a route set beforehand and arrives with the next world step.
TEST(DesktopActivity, KeepsEveryCallWithItsArgumentsAndAnswersWhatWasSet) {
  DesktopActivity activity;
  {
    std::string item = "booster";
    const engine::ActivityArg args[] = {std::string_view(item), int32_t{2}, 1.5};
    activity.Call("userUseBoosterInfo", args);
    // The argument was only a view of this string, so a record that kept the view would not read
    // "booster" below.
    item = "changed after the call";
  }
  EXPECT_FALSE(activity.CallFlag("getVideoFlag", {}));
  activity.SetFlag("getVideoFlag", true);
  EXPECT_TRUE(activity.CallFlag("getVideoFlag", {}));
  EXPECT_EQ(activity.CallText("getDownloadUrl", {}), "");
  activity.SetText("getDownloadUrl", "https://example.com/");
  EXPECT_EQ(activity.CallText("getDownloadUrl", {}), "https://example.com/");

  // One Call, two CallFlag and two CallText; setting an answer adds no entry.
  ASSERT_EQ(activity.Calls().size(), 5u);
  const ActivityCall& first = activity.Calls().front();
  EXPECT_EQ(first.method, "userUseBoosterInfo");
  ASSERT_EQ(first.args.size(), 3u);
  EXPECT_EQ(std::get<std::string>(first.args[0]), "booster");
  EXPECT_EQ(std::get<int32_t>(first.args[1]), 2);
  EXPECT_EQ(std::get<double>(first.args[2]), 1.5);
  EXPECT_EQ(activity.Calls().back().method, "getDownloadUrl");
}

TEST(DesktopActivity, ALongRunKeepsOnlyTheNewestCalls) {
  DesktopActivity activity;
  for (size_t i = 0; i < DesktopActivity::MAX_KEPT_CALLS + 10; ++i) {
    const engine::ActivityArg args[] = {static_cast<int32_t>(i)};
    activity.Call("shakePhone", args);
  }
  ASSERT_EQ(activity.Calls().size(), DesktopActivity::MAX_KEPT_CALLS);
  // Ten calls too many were made, numbered from 0, so 0 to 9 are gone and 10 is the oldest left.
  EXPECT_EQ(std::get<int32_t>(activity.Calls().front().args[0]), 10);
}

TEST(DesktopActivity, AnswersARewardedVideoWithTheSdksMessageOnceToldWhere) {
  DesktopActivity activity;
  engine::World world;
  auto& receiver = world.CreateObject("(zqssdk_callback)").AddComponent<engine::testing::MessageRecorder>();
  // Made before there is a route: it gets no answer, not even later, as the single message at the
  // end shows.
  activity.Call("showVideo", {});
  activity.SupplyVideos(VideoSupply::Fail);
  activity.AnswerThrough(&world.Messages());
  activity.Call("showVideo", {});
  activity.Call("showBanner", {});
  EXPECT_TRUE(receiver.got.empty());  // delivered on the next frame
  world.Step();
  EXPECT_EQ(receiver.got, std::vector<std::string>{R"(OnPlayVideoSuc {"videoResult":0})"});
}

}  // namespace
}  // namespace platform
