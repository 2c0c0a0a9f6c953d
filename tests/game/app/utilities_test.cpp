// The toolbox: links escaped and opened through the device, shuffles, stored date-times, the
// real-time wait, and which toolbox is "the" one.
#include "game/app/utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/world_platform.h"
#include "engine/store/world_store.h"
#include "game/app/app_info.h"

namespace quintara {
namespace {

class RecordingDevice final : public engine::Device {
 public:
  bool OpenLink(std::string_view url) override {
    // Recorded before it is judged, so a link that gets refused still shows up in the list.
    opened.emplace_back(url);
    return engine::IsOpenableLink(url);
  }
  std::string_view AppVersion() const override { return "1.2"; }
  engine::RuntimePlatform Platform() const override { return platform; }
  engine::NetworkReachability Reachability() const override { return engine::NetworkReachability::ViaLocalAreaNetwork; }
  std::vector<std::string> PreferredLanguages() const override { return {}; }

  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::vector<std::string> opened;
};

class UtilitiesTest : public testing::Test {
 protected:
  // The frame rate has to be set before the step, since that step is what applies the settings.
  // One step is 1/60 s, which the wait test counts on.
  UtilitiesTest() : world({.fixedStep = 1.0f / 60.0f, .wallClock = &clock}) {
    engine::SetPlatformServices(world, {.device = &device});
    engine::GameObject& o = world.CreateObject("Utilities");
    info = &o.AddComponent<AppInfo>();
    utilities = &o.AddComponent<Utilities>();
    info->targetFrameRate = 30;
    world.Step();  // the links are composed before the first frame
  }

  // 2026-12-24 12:00:00 UTC, in a zone one hour ahead.
  engine::ManualWallClock clock{1'798'113'600'000'000, 3600};
  // The world holds pointers to the clock and the device. Both are declared before it, so they are
  // destroyed after it.
  RecordingDevice device;
  engine::World world;
  AppInfo* info = nullptr;
  Utilities* utilities = nullptr;
};

TEST(EscapeURL, EscapesMarksControlsAndHighBytesInLowerCaseAndSpacesAsPercent20) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"a b+c", "a%20b%2bc"},
      {"Quintara [1.2] Support", "Quintara%20%5b1.2%5d%20Support"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"tab\there\x7f", "tab%09here%7f"},
      {"é領", "%c3%a9%e9%a0%98"},
      {"Az09-_.~*()", "Az09-_.~*()"},
  };
  for (const Case& c : cases) {
    const std::string escaped = Utilities::EscapeURL(c.in);
    EXPECT_EQ(escaped, c.out) << c.in;
    // A plus sign in the output would mean a space written the form-encoding way or a literal plus
    // left unescaped, and a reader could not tell the two apart.
    EXPECT_EQ(escaped.find('+'), std::string::npos) << c.in;
  }
}

TEST_F(UtilitiesTest, LinksAreComposedOnceWithTheirPartsEscapedAndOpenedThroughTheDevice) {
  EXPECT_EQ(info->PLAYSTORE_LINK, "market://details?id=com.quintara.game");
  EXPECT_EQ(info->APPSTORE_SHARE_LINK, "https://apps.apple.com/app/id0000000000");
  utilities->OpenFacebookPage();
  utilities->OpenTwitterPage();
  utilities->ContactUs();
  ASSERT_EQ(device.opened.size(), 3u);
  EXPECT_EQ(device.opened[0], "https://www.facebook.com/%5bYOUR_FACEBOOK_PAGE_ID%5d");
  EXPECT_EQ(device.opened[1], "https://twitter.com/%5bYOUR_TWITTER_PAGE_NAME%5d");
  EXPECT_EQ(device.opened[2], "mailto:%5bYOUR_SUPPORT_EMAIL%5d?subject=Quintara%20%5b1.2%5d%20Support&body=");
  // Escaping is not repeatable: a second pass would turn "%5b" into "%255b". Another frame must
  // therefore leave the link as it is.
  world.Step();
  EXPECT_EQ(info->FACEBOOK_LINK, "https://www.facebook.com/%5bYOUR_FACEBOOK_PAGE_ID%5d") << "composed only once";

  // The address keeps its "@" as it is; one that tries to add fields to the draft stays one address.
  const struct {
    const char* address;
    const char* link;
  } addresses[] = {
      {"help@quintara.example", "mailto:help@quintara.example?subject=Quintara%20%5b1.2%5d%20Support&body="},
      {"help+games@quintara.example",
       "mailto:help+games@quintara.example?subject=Quintara%20%5b1.2%5d%20Support&body="},
      {"help@quintara.example?cc=someone@else.example",
       "mailto:help@quintara.example%3fcc%3dsomeone@else.example?subject=Quintara%20%5b1.2%5d%20Support&body="},
      {"a b%#&/@x.example", "mailto:a%20b%25%23%26%2f@x.example?subject=Quintara%20%5b1.2%5d%20Support&body="},
  };
  for (const auto& a : addresses) {
    // The address is changed after the first frame and still shows in the link, so the mail link
    // is built at the call. Unlike EscapeURL, which gives %40 and %2b, it keeps "@" and "+", while
    // "?" and "=" become %3f and %3d and cannot begin a header field.
    info->SUPPORT_EMAIL = a.address;
    utilities->ContactUs();
    EXPECT_EQ(device.opened.back(), a.link);
  }
}

TEST_F(UtilitiesTest, MoreGamesOpensTheStoreOfThePhoneAndNothingElsewhere) {
  info->PLAYSTORE_HOMEPAGE = "market://search?q=pub:Quintara";
  info->APPSTORE_HOMEPAGE = "itms-apps://itunes.apple.com/developer/id1";
  utilities->ShowMoreGames();
  device.platform = engine::RuntimePlatform::IPhone;
  utilities->ShowMoreGames();
  // Neither store fits a desktop player, so three calls leave just two links, in the order of the
  // calls.
  device.platform = engine::RuntimePlatform::LinuxPlayer;
  utilities->ShowMoreGames();
  EXPECT_EQ(device.opened,
            (std::vector<std::string>{"market://search?q=pub:Quintara", "itms-apps://itunes.apple.com/developer/id1"}));
}

TEST_F(UtilitiesTest, ShuffledIndicesAreAPermutation) {
  EXPECT_TRUE(utilities->GenerateShuffleIndices(0).empty());
  EXPECT_TRUE(utilities->GenerateShuffleIndices(-3).empty());
  EXPECT_EQ(utilities->GenerateShuffleIndices(1), std::vector<int>{0});
  std::vector<int> expected(50);
  std::iota(expected.begin(), expected.end(), 0);
  bool moved = false;
  for (int round = 0; round < 5; ++round) {
    std::vector<int> a = utilities->GenerateShuffleIndices(50);
    // Compared before the sort, which would make any permutation equal to the expected row. One
    // shuffle may by chance leave the order unchanged, so a single moved round out of five is
    // enough.
    moved = moved || a != expected;
    std::ranges::sort(a);
    EXPECT_EQ(a, expected);
  }
  EXPECT_TRUE(moved);
}

TEST_F(UtilitiesTest, StoredTimesComeBackAsTheSameInstantAndKind) {
  const DateTime utc = DateTime::UtcNow(world);
  const DateTime local = DateTime::Now(world);
  EXPECT_EQ(local.ticks - utc.ticks, 3600 * DateTime::TICKS_PER_SECOND);
  // The 7 extra ticks would be lost if storing rounded to whole seconds.
  const DateTime unspecified{utc.ticks + 7, DateTimeKind::Unspecified};
  for (const DateTime& t : {utc, local, unspecified}) {
    Utilities::StoreTime(world, "WHEN", t);
    EXPECT_FALSE(engine::Store(world).IsDirty()) << "written to disk at once";
    // The default passed here is an empty date-time, so a failed read cannot pass for the stored
    // value.
    EXPECT_EQ(Utilities::GetTime(world, "WHEN", {}), t);
  }
  // A local time is kept by its UTC ticks with the kind bits 10 on top.
  Utilities::StoreTime(world, "WHEN", local);
  const int64_t packed = std::stoll(engine::Store(world).GetString("WHEN"));
  // Kind bits 10 set the sign bit, so the stored number is negative. Without the unsigned cast the
  // shift would carry the sign down and give -2 instead of 2.
  EXPECT_EQ(static_cast<uint64_t>(packed) >> 62, 2u);
  EXPECT_EQ(packed & ((int64_t{1} << 62) - 1), utc.ticks);
  // Read in another zone, the same instant shows that zone's time of day.
  clock.SetOffset(-5 * 3600);
  // Noon UTC was stored as 13:00 local time and now reads as 07:00, because the offset is applied
  // on reading.
  EXPECT_EQ(Utilities::GetTime(world, "WHEN", {}).ticks, utc.ticks - 5 * 3600 * DateTime::TICKS_PER_SECOND);
}

TEST_F(UtilitiesTest, AnAbsentEmptyOrUnreadableEntryGivesTheDefault) {
  const DateTime fallback{12345, DateTimeKind::Utc};
  EXPECT_EQ(Utilities::GetTime(world, "NEVER_WRITTEN", fallback), fallback);
  // Capturing starts after the absent key has been read, so the count below covers just the five
  // stored texts.
  engine::LogCapture log;
  // The fourth text is too large for 64 bits. The last, 2^62 - 1, does parse, but it fills all 62
  // tick bits and is refused as a date-time.
  for (const char* stored : {"", "soon", "12x", "99999999999999999999", "4611686018427387903"}) {
    engine::Store(world).SetString("WHEN", stored);
    EXPECT_EQ(Utilities::GetTime(world, "WHEN", fallback), fallback) << stored;
  }
  EXPECT_EQ(log.Lines().size(), 4u) << "each unreadable entry is logged, the empty one is not";
}

TEST_F(UtilitiesTest, TheRealTimeWaitIgnoresTheGameSpeed) {
  // Measured in game time, the wait would never end at speed 0 and would end after about 20 frames
  // at speed 3.
  for (const float scale : {0.0f, 3.0f}) {
    world.GetTime().timeScale = scale;
    const engine::RoutineHandle wait = utilities->StartRoutine(utilities->CRWaitForRealSeconds(1.0f));
    for (int frame = 0; frame < 59; ++frame) world.Step();
    EXPECT_TRUE(wait.IsRunning()) << scale;
    world.Step();
    // Sixty steps of 1/60 s make one second only up to rounding, so the end is checked after 61.
    world.Step();
    EXPECT_FALSE(wait.IsRunning()) << scale;
  }
}

TEST_F(UtilitiesTest, AnotherToolboxTakesOverWhenTheRegisteredOneGoes) {
  Utilities& second = world.CreateObject("More").AddComponent<Utilities>();
  EXPECT_EQ(Utilities::Instance(world), &second);
  // Destroying the newer toolbox must hand the role back to the older one, not leave it empty.
  world.DestroyImmediate(&second.Object());
  EXPECT_EQ(Utilities::Instance(world), utilities);
  world.DestroyImmediate(&utilities->Object());
  EXPECT_EQ(Utilities::Instance(world), nullptr);
  // The settings sit on the same object as the first toolbox and go with it. The fixture's two
  // pointers dangle from here on.
  EXPECT_EQ(AppInfo::Instance(world), nullptr);
}

// What a button's click does in a frame: the scene changes at the frame's end, with no error line.
class SceneButton final : public engine::ComponentOf<SceneButton> {
 public:
  void Update() override {
    if (Utilities* toolbox = Utilities::Instance(GetWorld()); toolbox != nullptr && !clicked_) {
      clicked_ = true;
      toolbox->GoToScene("Next");
      // Read straight after the request, within the same frame, to show that the old scene is
      // still active.
      if (sceneDuringTheFrame != nullptr) *sceneDuringTheFrame = GetWorld().ActiveSceneName();
    }
  }
  // The test's: the button goes with its scene.
  std::string* sceneDuringTheFrame = nullptr;

 private:
  bool clicked_ = false;
};

TEST_F(UtilitiesTest, GoingToASceneFromAClickLoadsItAtTheEndOfTheFrame) {
  world.RegisterScene("Next", [](engine::World&) {});
  std::string during;
  // The result goes to a string outside the world, since the button is gone by the time it is
  // checked.
  world.CreateObject("Button").AddComponent<SceneButton>().sceneDuringTheFrame = &during;
  const std::string before = world.ActiveSceneName();
  const engine::LogCapture log;
  world.Step();
  EXPECT_EQ(during, before);
  EXPECT_EQ(world.ActiveSceneName(), "Next");
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(UtilitiesTest, TheSettingsSetTheFrameRateTheGameAsksFor) { EXPECT_EQ(world.GetTime().targetFrameRate, 30); }

}  // namespace
}  // namespace quintara
