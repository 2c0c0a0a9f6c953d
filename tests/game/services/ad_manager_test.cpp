// Rewarded videos through the ads facade and the SDK's stand-in activity: availability, the answer
// on a later frame with its log lines, one answer per request, and the newest handler answered.
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/input.h"
#include "engine/platform/world_platform.h"
#include "platform/desktop/desktop_platform.h"

namespace quintara {
namespace {

struct Ads {
  explicit Ads(platform::VideoSupply supply) {
    engine::SetPlatformServices(world, phone.Services());
    phone.activity.SupplyVideos(supply);
    phone.activity.AnswerThrough(&world.Messages());
    world.Step();  // the facade starts the SDK, which makes its receiver
  }
  platform::DesktopPlatform phone;  // outlives the world
  engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
  // Bound before the constructor body runs, so the manager already exists when the services are
  // set and the first step is taken.
  AdManager& ads = AdManager::GetInstance(world);
};

TEST(AdManager, AnswersARequestedVideoOnALaterFrameAsItsSupplySays) {
  struct Case {
    platform::VideoSupply supply;
    bool offered;
    std::vector<ShowResult> answers;
    const char* line;
  };
  // A video that is going to fail is still offered, and its handler hears Failed. With no supply
  // the handler is not called at all and neither log line appears.
  const Case cases[] = {
      {platform::VideoSupply::Available,
       true,
       {ShowResult::Finished},
       "Video CallBack,resultHandler--ShowResult.Finished"},
      {platform::VideoSupply::Fail, true, {ShowResult::Failed}, "Video CallBack,resultHandler--ShowResult.Failed"},
      {platform::VideoSupply::None, false, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.supply));
    Ads a(c.supply);
    EXPECT_EQ(a.ads.IsVideoFlag(), c.offered);
    const engine::LogCapture log;
    std::vector<ShowResult> answers;
    a.ads.ShowRewardedAds([&](ShowResult r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());  // never within the request
    a.world.Step();
    a.world.Step();
    EXPECT_EQ(answers, c.answers);
    bool shown = false, told = false;
    for (const engine::LogCapture::Line& line : log.Lines()) {
      shown = shown || line.text == "展示视频";
      told = told || (c.line != nullptr && line.text == c.line);
    }
    EXPECT_EQ(shown, c.offered);
    EXPECT_EQ(told, c.line != nullptr);
  }
}

TEST(AdManager, AnalyticsEventsReachTheSdkOnAndroidAndOnlyTheLogInTheEditor) {
  struct Case {
    engine::RuntimePlatform platform;
    bool logged;
    bool sent;
  };
  for (const Case& c :
       {Case{engine::RuntimePlatform::Android, true, true}, Case{engine::RuntimePlatform::WindowsEditor, true, false},
        Case{engine::RuntimePlatform::LinuxPlayer, false, false},
        Case{engine::RuntimePlatform::IPhone, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    platform::DesktopPlatform phone({.platform = c.platform});
    engine::World world{engine::WorldDesc{.fixedStep = 1.0f / 60.0f}};
    engine::SetPlatformServices(world, phone.Services());
    const engine::LogCapture log;
    AdManager::GetInstance(world).UserCustomEvent(AdManager::LEVEL_2);
    EXPECT_EQ(log.Contains("打点——自定义事件: level_2"), c.logged);
    // The method name is tested first, because std::get throws when the argument holds another
    // type than a string.
    const bool sent = std::ranges::any_of(phone.activity.Calls(), [](const platform::ActivityCall& call) {
      return call.method == "userCustomEvent" && std::get<std::string>(call.args.at(0)) == "level_2";
    });
    EXPECT_EQ(sent, c.sent);
  }
}

TEST(AdManager, ALaterCopyRemovesItselfSoTheSdkStartsOnceAndEachBackPressSendsOneExit) {
  Ads a(platform::VideoSupply::Available);
  engine::GameObject& copyHolder = a.world.CreateObject("SceneCopy");
  // Taken before AddComponent, because the copy's whole object is destroyed during that call and
  // copyHolder must not be used afterwards; this reference turns false instead.
  const engine::ObjectRef copy = &copyHolder;
  copyHolder.AddComponent<AdManager>();
  EXPECT_FALSE(copy);  // gone at once
  engine::ScriptedInput input;
  a.world.GetInput().AddSource(&input);
  const uint64_t next = a.world.GetTime().frameCount + 1;
  input.HoldKey(engine::Key::Escape, next, next + 1);
  // Four steps run on past the scripted key press, so a second exit sent on a later frame would be
  // counted too.
  for (int frame = 0; frame < 4; ++frame) a.world.Step();
  const auto count = [&](std::string_view method) {
    return std::ranges::count_if(a.phone.activity.Calls(),
                                 [method](const platform::ActivityCall& call) { return call.method == method; });
  };
  EXPECT_EQ(count("showBanner"), 1);
  EXPECT_EQ(count("exit"), 1) << "sent without asking isSupportExit";
  EXPECT_EQ(count("isSupportExit"), 0);
  EXPECT_EQ(&AdManager::GetInstance(a.world), &a.ads);
}

TEST(AdManager, OnlyTheNewestRequestIsAnsweredAndOnlyOnce) {
  Ads a(platform::VideoSupply::Available);
  int first = 0, second = 0;
  // Both requests are made before any step, so the first is still unanswered when the second takes
  // its place.
  a.ads.ShowRewardedAds([&](ShowResult) { ++first; });
  a.ads.ShowRewardedAds([&](ShowResult) { ++second; });
  for (int frame = 0; frame < 3; ++frame) a.world.Step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "the second video's answer is not paid twice";
}

// A request the SDK never answers is given up, after a minute or soon after the app comes back to
// the foreground, so a new one can go out; an answer that comes after that still pays, once.
TEST(AdManager, AnUnansweredVideoIsGivenUpAndALateAnswerStillPaysOnce) {
  const auto videosShown = [](const platform::DesktopPlatform& phone) {
    return std::count_if(phone.activity.Calls().begin(), phone.activity.Calls().end(),
                         [](const platform::ActivityCall& call) { return call.method == "showVideo"; });
  };
  for (const bool backInFront : {false, true}) {
    SCOPED_TRACE(backInFront);
    Ads a(platform::VideoSupply::Available);
    // Cuts the route the constructor set up, so the request stays pending until AdManager gives it
    // up.
    a.phone.activity.AnswerThrough(nullptr);  // the SDK says nothing
    std::vector<ShowResult> answers;
    a.ads.ShowRewardedAds([&](ShowResult r) { answers.push_back(r); });
    EXPECT_TRUE(a.ads.IsVideoPending());
    const double asked = a.world.GetTime().unscaledTime;
    const engine::LogCapture log;
    if (backInFront) {
      // One paused step and a resume play the app leaving and coming back, which shortens the wait
      // from ANSWER_TIMEOUT to FOREGROUND_GRACE.
      a.world.SetPaused(true);
      a.world.Step();
      a.world.SetPaused(false);
    }
    // Bounded at twice the timeout, so a request that is never given up fails the checks below
    // instead of looping for ever.
    while (a.ads.IsVideoPending() && a.world.GetTime().unscaledTime - asked < 2 * AdManager::ANSWER_TIMEOUT)
      a.world.Step();
    // Time moves in whole steps, so the checks allow 0.05 s, which is three steps of 1/60 s.
    const double waited = a.world.GetTime().unscaledTime - asked;
    if (backInFront) {
      EXPECT_NEAR(waited, AdManager::FOREGROUND_GRACE, 0.05);
    } else {
      EXPECT_NEAR(waited, AdManager::ANSWER_TIMEOUT, 0.05);
    }
    EXPECT_FALSE(a.ads.IsVideoPending());
    const std::vector<engine::LogCapture::Line> lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const engine::LogCapture::Line& line) { return line.text.starts_with("Video: no answer"); }),
        1);
    // Giving up does not call the handler, which stays in place for a late answer.
    EXPECT_TRUE(answers.empty());

    // The late answer, and the same answer again.
    for (int i = 0; i < 2; ++i) {
      // Posted by hand, as the activity's own route is cut. The first message finds the handler
      // still kept and pays Finished; the second pays nothing, so answers stays at one entry.
      a.world.Messages().Post("(zqssdk_callback)", "OnPlayVideoSuc", R"({"videoResult":1})");
      a.world.Step();
    }
    EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Finished});

    const auto before = videosShown(a.phone);
    a.ads.ShowRewardedAds([](ShowResult) {});
    EXPECT_EQ(videosShown(a.phone), before + 1) << "a new request goes out";
  }
}

}  // namespace
}  // namespace quintara
