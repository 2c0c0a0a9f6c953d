// Rewarded videos as the ads facade answers them while the video supply stands in for the SDK:
// availability, the answer a frame later with its log lines, and the newest handler answered.
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace quintara {
namespace {

TEST(AdManager, AnswersARequestedVideoOnALaterFrameAsItsSupplySays) {
  struct Case {
    VideoSupply supply;
    bool offered;
    std::vector<ShowResult> answers;
    const char* line;
  };
  const Case cases[] = {
      {VideoSupply::Available, true, {ShowResult::Finished}, "Video CallBack,resultHandler--ShowResult.Finished"},
      {VideoSupply::Fail, true, {ShowResult::Failed}, "Video CallBack,resultHandler--ShowResult.Failed"},
      {VideoSupply::None, false, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.supply));
    engine::World world({.fixedStep = 1.0f / 60.0f});
    AdManager& ads = AdManager::GetInstance(world);
    ads.videoSupply = c.supply;
    EXPECT_EQ(ads.IsVideoFlag(), c.offered);
    const engine::LogCapture log;
    std::vector<ShowResult> answers;
    ads.ShowRewardedAds([&](ShowResult r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());  // never within the request
    world.Step();
    world.Step();
    EXPECT_EQ(answers, c.answers);
    if (c.line != nullptr) {
      const std::vector<engine::LogCapture::Line> lines = log.Lines();
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0].text, "展示视频");
      EXPECT_EQ(lines[1].text, c.line);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST(AdManager, ASecondRequestBeforeTheAnswerTakesTheAnswersOver) {
  engine::World world({.fixedStep = 1.0f / 60.0f});
  AdManager& ads = AdManager::GetInstance(world);
  ads.videoSupply = VideoSupply::Available;
  int first = 0, second = 0;
  ads.ShowRewardedAds([&](ShowResult) { ++first; });
  ads.ShowRewardedAds([&](ShowResult) { ++second; });
  world.Step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);  // one answer per video asked for
}

}  // namespace
}  // namespace quintara
