// The cross-promotion on a local copy of the catalogue: every way it ends raises PopupExit once,
// the popup shows only with a picture that passed its checks, and its two buttons.
#include "game/services/cross_promotion_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "tests/game/services/promotion_world.h"
#include "tests/support/store_test_folder.h"
#include "tests/support/test_pictures.h"

namespace quintara {
namespace {

using engine::store_test::StoreTestFolder;
using testing::PromotionWorld;

// The tests write games.json and a few pictures into a folder that takes the place of the
// catalogue's host, then load the promotion scene in a PromotionWorld and step it by frames. One
// frame asks for the catalogue, the next parses it and asks for the picture, and the decoding runs
// on a thread, so a test that needs the picture waits with StepUntilSettled rather than a fixed
// number of frames. Results are read from the PopupExit count, the panel, the live textures and
// the captured log. The shown flag belongs to the world, so it outlasts a scene load.
constexpr const char* HOST = "https://games.quintara.example";

// One catalogue entry; a picture path starting with "/" is on the catalogue's host.
nlohmann::json Entry(const std::string& title, const std::string& picture = "/pictures/other.png",
                     const std::string& link = "https://play.example/other") {
  // An empty picture or one with its own scheme does not start with "/" and goes in unchanged,
  // which the cases for a missing or plain http address rely on.
  return {{"title", title},
          {"description", "About " + title},
          {"imageUrl", picture.starts_with("/") ? HOST + picture : picture},
          {"url_droid", link},
          {"url_iOS", "itms-apps://x"}};
}

// `entry` with a member nested `levels` arrays deep.
nlohmann::json Deep(nlohmann::json entry, int levels) {
  // The empty array is level one and the loop wraps it levels - 1 times. Deep(entry, 10) gives ten
  // arrays, and inside Catalogue they sit under the root object, the games array and the entry, 13
  // levels in total.
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 1; i < levels; ++i) deep = nlohmann::json::array({deep});
  entry["extra"] = deep;
  return entry;
}

std::string Catalogue(std::initializer_list<nlohmann::json> entries) {
  nlohmann::json games = nlohmann::json::array();
  for (const nlohmann::json& entry : entries) games.push_back(entry);
  // The inner braces hold a pair that starts with a string, so nlohmann builds an object here, not
  // an array. dump() escapes control characters, so a link holding byte 1 still makes valid JSON.
  return nlohmann::json{{"games", games}}.dump();
}

class CrossPromotion : public ::testing::Test {
 protected:
  // The two pictures differ in size, so a test can tell from the texture which one was loaded. No
  // catalogue is written here; a test without one gets a 404.
  CrossPromotion() {
    folder_.Write("pictures/other.png", testing_support::MakePicture(engine::PictureFormat::Png, 64, 48));
    folder_.Write("pictures/photo.jpg", testing_support::MakePicture(engine::PictureFormat::Jpeg, 32, 32));
  }
  // Returns a fresh value on each call, so a test can change a field such as enabled before it
  // builds its world. The address ends in /games.json because that path picks the file under the
  // folder.
  CrossPromotionSettings Settings() const {
    return {.gamesUrl = std::string(HOST) + "/games.json", .localFolder = folder_.Root().string()};
  }
  void WriteCatalogue(const std::string& text) const { folder_.Write("games.json", text); }

  // As a fixture member it is destroyed after the test body, so the worlds made inside a test are
  // gone before their folder is.
  StoreTestFolder folder_;
};

// With one other game in the catalogue the choice does not depend on the seed. This game's own
// picture does not exist, so choosing it by mistake would also fail to show a popup.
TEST_F(CrossPromotion, TheOneOtherGameIsShownOnceItsPictureHasArrived) {
  WriteCatalogue(Catalogue({Entry("Quintara", "/pictures/none.png"), Entry("Lantern Drift")}));
  PromotionWorld promo(Settings());
  engine::LogCapture log;
  promo.Open();
  promo.Step();  // the catalogue is asked for
  EXPECT_FALSE(promo.PopupShown());
  promo.Step();  // it arrives: the labels are filled, the picture is asked for
  EXPECT_TRUE(log.Contains("ProcessData:处理json数据"));
  EXPECT_TRUE(log.Contains("LoadImage:加载图片"));
  EXPECT_EQ(promo.Title(), "Lantern Drift");
  EXPECT_EQ(promo.Description(), "About Lantern Drift");
  EXPECT_FALSE(promo.PopupShown());
  EXPECT_EQ(promo.PictureId(), 0u);
  ASSERT_TRUE(promo.StepUntilSettled());  // the picture arrives and is decoded
  // StepUntilSettled also returns true when the promotion ended without a popup, so the popup
  // needs its own check.
  ASSERT_TRUE(promo.PopupShown());
  EXPECT_EQ(promo.Manager().selectedGame.title, "Lantern Drift");
  EXPECT_EQ(promo.Textures().SizeOf(promo.PictureId()), glm::ivec2(64, 48));
  EXPECT_EQ(promo.Manager().gameImage->textureSize, engine::Vec2(64.0f, 48.0f));
  EXPECT_TRUE(CrossPromotionManager::promotionShown(promo.GetWorld()));
  EXPECT_EQ(promo.Exits(), 0);
  EXPECT_EQ(log.ErrorCount(), 0);

  // The close button ends it, frees the picture, and a later start in this run shows nothing.
  promo.GetWorld().Find("CloseButton")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(promo.PopupShown());
  EXPECT_EQ(promo.Exits(), 1);
  EXPECT_EQ(promo.Textures().Count(), 0u);
  EXPECT_EQ(promo.PictureId(), 0u);
  // The reload builds a new manager, while the shown flag and the exit listener stay with the
  // world. That is why the count goes on from 1 to 2 instead of starting again.
  promo.GetWorld().LoadSceneNow("Promotion");
  promo.Step(5);
  EXPECT_EQ(promo.Exits(), 2);  // at the scene's start, without a download
  EXPECT_EQ(log.Count("ProcessData:处理json数据"), 1);
  EXPECT_FALSE(promo.PopupShown());
}

TEST_F(CrossPromotion, EveryFailureEndsOnceWithoutAPopup) {
  // This file is found and read without trouble, so the case fails at the decoder's check of the
  // content, not at the download.
  folder_.Write("pictures/page.png", "<html><body>not found</body></html>");
  folder_.Write("pictures/huge.png", testing_support::MakePicture(engine::PictureFormat::Png, 1100, 10));
  // A catalogue without this game's exact title is refused, so the cases about pictures, depth and
  // size include this entry to get past that check and fail for their own reason.
  const nlohmann::json own = Entry("Quintara");
  struct Case {
    const char* what;
    std::string catalogue;  // empty: no catalogue file at all
    const char* line;       // a log line that says why; null: only the catalogue's own line
  } cases[] = {
      {"no catalogue", "", "ERROR: HTTP 404"},
      {"only this game", Catalogue({Entry("Quintara")}), nullptr},
      {"no such title", Catalogue({Entry("Lantern Drift"), Entry("Comet Lanes")}), nullptr},
      {"the title in another case", Catalogue({Entry("quintara"), Entry("Comet Lanes")}), nullptr},
      {"the title with a trailing space", Catalogue({Entry("Quintara "), Entry("Comet Lanes")}), nullptr},
      {"not JSON", "<html>503</html>", nullptr},
      {"no games array", R"({"games":{"title":"Quintara"}})", nullptr},
      {"nested too deep", Catalogue({own, Deep(Entry("Comet Lanes"), 10)}), nullptr},
      {"a catalogue over the cap", Catalogue({own, Entry(std::string(70000, 'x'))}),
       "ERROR: response larger than 65536 bytes"},
      {"a picture that is not one", Catalogue({own, Entry("Comet Lanes", "/pictures/page.png")}), "not a PNG or JPEG"},
      {"a picture too large", Catalogue({own, Entry("Comet Lanes", "/pictures/huge.png")}), "over the limit"},
      {"a picture that is not there", Catalogue({own, Entry("Comet Lanes", "/pictures/gone.png")}), "HTTP 404"},
      {"no picture address", Catalogue({own, Entry("Comet Lanes", "")}), "an https address is needed"},
      {"a plain http picture", Catalogue({own, Entry("Comet Lanes", "http://games.quintara.example/p.png")}),
       "an https address is needed"},
      {"a picture address of one scheme alone", Catalogue({own, Entry("Comet Lanes", "https://")}),
       "an https address is needed"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's catalogue, so that an empty text really means no file. Removing a
    // file that is not there is no error, which covers the first pass.
    std::filesystem::remove(folder_.Root() / "games.json");
    if (!c.catalogue.empty()) WriteCatalogue(c.catalogue);
    PromotionWorld promo(Settings());
    engine::LogCapture log;
    promo.Open();
    ASSERT_TRUE(promo.StepUntilSettled()) << c.what;
    // The wait stops at the first exit; these extra frames would bring out a second one or a late
    // popup.
    promo.Step(10);
    EXPECT_EQ(promo.Exits(), 1) << c.what;
    EXPECT_FALSE(promo.PopupShown()) << c.what;
    EXPECT_FALSE(CrossPromotionManager::promotionShown(promo.GetWorld())) << c.what;
    EXPECT_EQ(promo.Textures().Count(), 0u) << c.what;
    if (c.line != nullptr) {
      EXPECT_GT(log.CountHolding(c.line), 0) << c.what << ": no line with \"" << c.line << "\"";
    } else {
      // Exactly one line means the parser ran and the promotion then ended without logging a
      // reason. The assert also guards the index below against an empty log.
      ASSERT_EQ(log.Lines().size(), 1u) << c.what;
      EXPECT_EQ(log.Lines()[0].text, "ProcessData:处理json数据") << c.what;
    }
  }
}

TEST_F(CrossPromotion, ItEndsAtOnceWhenOffOfflineOrAlreadyShown) {
  // The catalogue and picture are good, so if the condition under test did not stop the promotion,
  // the popup would appear.
  WriteCatalogue(Catalogue({Entry("Quintara"), Entry("Comet Lanes", "/pictures/photo.jpg")}));
  struct Case {
    const char* what;
    bool enabled;
    engine::NetworkReachability reachability;
    bool shownBefore;
  } cases[] = {
      {"switched off", false, engine::NetworkReachability::ViaLocalAreaNetwork, false},
      {"offline", true, engine::NetworkReachability::NotReachable, false},
      {"already shown", true, engine::NetworkReachability::ViaCarrierDataNetwork, true},
  };
  for (const Case& c : cases) {
    CrossPromotionSettings settings = Settings();
    settings.enabled = c.enabled;
    PromotionWorld promo(settings);
    platform::DesktopPlatform offline(platform::DesktopDeviceDesc{.reachability = c.reachability});
    engine::SetPlatformServices(promo.GetWorld(), offline.Services());
    // promotionShown returns a reference, so the flag can be set before the scene loads and its
    // first frame reads it.
    CrossPromotionManager::promotionShown(promo.GetWorld()) = c.shownBefore;
    engine::LogCapture log;
    promo.Open();
    promo.Step();
    EXPECT_EQ(promo.Exits(), 1) << c.what;
    promo.Step(10);
    EXPECT_EQ(promo.Exits(), 1) << c.what;
    EXPECT_FALSE(promo.PopupShown()) << c.what;
    // An empty log shows that the catalogue was not even parsed, since ProcessData logs a line
    // when it runs.
    EXPECT_TRUE(log.Lines().empty()) << c.what;
  }
}

TEST_F(CrossPromotion, AFailedAttemptLeavesTheNextLoadOfTheRunFreeToTry) {
  WriteCatalogue(Catalogue({Entry("Quintara"), Entry("Comet Lanes", "/pictures/gone.png")}));
  PromotionWorld promo(Settings());
  promo.Open();
  ASSERT_TRUE(promo.StepUntilSettled());
  EXPECT_EQ(promo.Exits(), 1);
  EXPECT_FALSE(CrossPromotionManager::promotionShown(promo.GetWorld()));

  WriteCatalogue(Catalogue({Entry("Quintara"), Entry("Comet Lanes", "/pictures/photo.jpg")}));
  promo.GetWorld().LoadSceneNow("Promotion");
  ASSERT_TRUE(promo.StepUntilSettled() && promo.PopupShown());
  // Still 1 from the failed attempt: the second load shows its popup, and showing is not an end.
  EXPECT_EQ(promo.Exits(), 1);
  EXPECT_EQ(promo.Textures().SizeOf(promo.PictureId()), glm::ivec2(32, 32));
}

TEST_F(CrossPromotion, TheChoiceIsUniformOverTheOtherGamesAndNeverThisOne) {
  const std::string catalogue =
      Catalogue({Entry("Lantern Drift"), Entry("Quintara"), Entry("Pebble Stack"), Entry("Comet Lanes")});
  std::map<std::string, int> chosen;
  // Fixed seeds make the counts the same on each run, so this test cannot fail by chance from one
  // run to the next.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    PromotionWorld promo(Settings(), seed);
    promo.Open();
    // Calling ProcessData directly skips the download, so no games.json is written and no frame is
    // stepped; the choice is made before the call returns.
    promo.Manager().ProcessData(catalogue);
    ++chosen[promo.Manager().selectedGame.title];
  }
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen.count("Quintara"), 0u);
  // The standard deviation is about 8 (the root of 300 * 1/3 * 2/3), so 60 lies nearly five
  // deviations below the mean and still catches a clearly skewed choice.
  for (const auto& [title, count] : chosen) EXPECT_GT(count, 60) << title;  // 100 each on average
}

TEST_F(CrossPromotion, PlayOpensOnlyASecureOrStorePageThenCloses) {
  struct Case {
    std::string link;
    bool opened;
  } cases[] = {
      {"https://play.example/lantern", true}, {"market://details?id=com.quintara.pebblestack", true},
      {"http://play.example/lantern", false}, {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},          {"", false},
      {"https://play.example/a b", false},    {"https://play.example/\x01", false},
  };
  for (const Case& c : cases) {
    WriteCatalogue(Catalogue({Entry("Quintara"), Entry("Comet Lanes", "/pictures/other.png", c.link)}));
    PromotionWorld promo(Settings());
    promo.Open();
    // The link plays no part in showing the popup; even a refused one gets this far and is judged
    // when PlayGame runs.
    ASSERT_TRUE(promo.StepUntilSettled() && promo.PopupShown()) << c.link;
    engine::LogCapture log;
    promo.Manager().PlayGame();
    EXPECT_EQ(promo.Exits(), 1) << c.link;
    EXPECT_FALSE(promo.PopupShown()) << c.link;
    ASSERT_GE(log.Lines().size(), 2u) << c.link;
    EXPECT_EQ(log.Lines()[0].text, "PlayGame:开始游戏");
    EXPECT_EQ(log.Lines()[1].text, "open(打开游戏介绍):" + engine::PrintableUrl(c.link));
    // Compares both ways: an accepted link must reach the device, and a refused one must leave no
    // such line, yet the popup closes in either case.
    EXPECT_EQ(log.Contains("device: opening " + c.link), c.opened) << c.link;
    EXPECT_EQ(log.ErrorCount(), c.opened ? 0 : 1) << c.link;
  }
}

TEST_F(CrossPromotion, TheCataloguesTextsArePlainAndCapped) {
  const std::string title = "\u202Eemag\u202C Lantern\tDrift\x07 " + std::string(60, 'x');
  nlohmann::json shown = Entry(title);
  shown["description"] = std::string(400, 'y');
  WriteCatalogue(Catalogue({Entry("Quintara"), shown}));
  PromotionWorld promo(Settings());
  promo.Open();
  ASSERT_TRUE(promo.StepUntilSettled() && promo.PopupShown());
  EXPECT_EQ(promo.Title(), FitPromotionText(title, promo.Manager().titleFit));
  EXPECT_EQ(promo.Title(), "emag Lantern Drift…");  // the hidden marks gone, the rest cut at a space
  const std::string description = promo.Description();
  // The text has no spaces, so its lines can be filled only by breaking inside the word.
  EXPECT_EQ(description, FitPromotionText(std::string(400, 'y'), promo.Manager().descriptionFit));
  EXPECT_EQ(std::count(description.begin(), description.end(), '\n'), 3);  // four lines, the last cut short
  EXPECT_TRUE(description.ends_with("…"));
}

TEST_F(CrossPromotion, WhatIsUnderWayGoesQuietlyWithItsOwnerOrEndsOnceWhenCutShort) {
  WriteCatalogue(Catalogue({Entry("Quintara"), Entry("Comet Lanes")}));
  {
    // A reload while the picture is on its way: nothing is shown, nothing ends, nothing leaks.
    PromotionWorld promo(Settings());
    promo.GetWorld().RegisterScene("Empty", [](engine::World&) {});
    promo.Open();
    // Two frames bring the catalogue and send the picture request, leaving the picture still
    // pending when the scene is replaced.
    promo.Step(2);
    promo.GetWorld().LoadSceneNow("Empty");
    promo.Step(10);
    EXPECT_EQ(promo.Exits(), 0);
    EXPECT_EQ(promo.Textures().Count(), 0u);
    // Asks Instance directly because Manager() dereferences the pointer, which is null once the
    // scene is gone.
    EXPECT_EQ(CrossPromotionManager::Instance(promo.GetWorld()), nullptr);
  }
  {
    // Exit while the picture is on its way, and a second start meanwhile: one end, no popup later.
    PromotionWorld promo(Settings());
    promo.Open();
    promo.Step(2);
    engine::LogCapture log;
    promo.Manager().LoadData();
    EXPECT_TRUE(log.Contains("LoadData: a promotion is already under way; this call adds none"));
    promo.Manager().Exit();
    // Gives the pending picture time to arrive after the exit, when it must neither show the popup
    // nor leave a texture behind.
    promo.Step(10);
    EXPECT_EQ(promo.Exits(), 1);
    EXPECT_FALSE(promo.PopupShown());
    EXPECT_EQ(promo.Textures().Count(), 0u);
  }
}

}  // namespace
}  // namespace quintara
