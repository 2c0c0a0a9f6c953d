// The cross-promotion against a real local HTTPS server with a certificate the test made, trusted
// through the CA setting: every outcome ends in PopupExit exactly once, the popup shows only for a
// good catalogue, and no frame waits for the network meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "tests/game/services/promotion_world.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"
#include "tests/support/test_pictures.h"

namespace quintara {
namespace {

using engine::testing::CannedAnswer;
using engine::testing::LoopbackServer;
using engine::testing::MakeTestCertificates;
using engine::testing::TempFile;
using engine::testing::TestCertificates;
using testing::PromotionWorld;
using Clock = std::chrono::steady_clock;

// The shortest network limit of these tests; a frame that waited for the network would take it.
constexpr double CONNECT_TIMEOUT_SECONDS = 0.5;

nlohmann::json Entry(const std::string& title, const std::string& imageUrl) {
  return {{"title", title}, {"description", "About " + title}, {"imageUrl", imageUrl}, {"url_droid", "https://p/"}};
}

struct Outcome {
  bool popup = false;
  int exits = 0;
  int frames = 0;           // stepped until it settled
  double worstFrameMs = 0;  // the longest of them
};

class CrossPromotionOverHttps : public ::testing::Test {
 protected:
  CrossPromotionOverHttps() {
    const std::string png = testing_support::MakePicture(engine::PictureFormat::Png, 96, 72);
    server_.AddRoute("/pictures/a.png", {.body = png, .headers = "Content-Type: image/png\r\n"});
    server_.AddRoute("/pictures/b.png", {.body = png, .headers = "Content-Type: image/png\r\n"});
    server_.AddRoute("/pictures/page.png", {.body = "<html>gone</html>", .headers = "Content-Type: text/html\r\n"});
  }

  std::string Serve(const std::string& path, std::initializer_list<nlohmann::json> entries) {
    nlohmann::json games = nlohmann::json::array();
    for (const nlohmann::json& entry : entries) games.push_back(entry);
    server_.AddRoute(path, {.body = nlohmann::json{{"games", games}}.dump()});
    return server_.Url(path);
  }
  CrossPromotionSettings Settings(const std::string& gamesUrl) const {
    return {.gamesUrl = gamesUrl,
            .caFile = ca_.Path(),
            .connectTimeoutSeconds = CONNECT_TIMEOUT_SECONDS,
            .timeoutSeconds = 5,
            .catalogueMaxBytes = 2000};
  }
  // Frames as a game loop steps them, one a millisecond, until the promotion has ended or shown
  // its popup, then a quarter of a second more, which a second end would fall into.
  static Outcome Play(PromotionWorld& promo) {
    Outcome outcome;
    promo.Open();
    std::optional<Clock::time_point> settled;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline && (!settled || Clock::now() < *settled + std::chrono::milliseconds(250))) {
      const auto start = Clock::now();
      promo.Step();
      outcome.worstFrameMs =
          std::max(outcome.worstFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ++outcome.frames;
      if (!settled && (promo.Exits() > 0 || promo.PopupShown())) settled = Clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    outcome.popup = promo.PopupShown();
    outcome.exits = promo.Exits();
    return outcome;
  }

  const TestCertificates certificates_ = MakeTestCertificates();
  const TempFile ca_{certificates_.caPem, ".pem"};
  LoopbackServer server_{LoopbackServer::Mode::Answer, certificates_};
};

TEST_F(CrossPromotionOverHttps, EveryOutcomeEndsInPopupExitOnceAndNoFrameWaits) {
  LoopbackServer silent(LoopbackServer::Mode::Silent, certificates_);
  const TempFile strangerCa(MakeTestCertificates("Some Other Authority").caPem, ".pem");
  const std::string a = server_.Url("/pictures/a.png");
  const std::string b = server_.Url("/pictures/b.png");
  struct Case {
    const char* what;
    std::string gamesUrl;
    bool popup;
    const char* line;         // a log line that says why there is no popup
    std::string caFile = "";  // replaces the test's authority when set
  } cases[] = {
      {"a good catalogue", Serve("/good.json", {Entry("Lantern Drift", a), Entry("Quintara", a), Entry("Comet", b)}),
       true, nullptr},
      {"one other game", Serve("/one.json", {Entry("Quintara", a), Entry("Comet", b)}), true, nullptr},
      {"only this game", Serve("/own.json", {Entry("Quintara", a)}), false, "ProcessData:处理json数据"},
      {"no such title", Serve("/other.json", {Entry("Lantern Drift", a), Entry("Comet", b)}), false,
       "ProcessData:处理json数据"},
      {"404", server_.Url("/missing"), false, "ERROR: HTTP 404"},
      {"a server that never answers", silent.Url("/games.json"), false, "ERROR: connect timeout after 0.5 s"},
      {"a body over the cap", server_.Url("/stream/100000"), false, "ERROR: response larger than 2000 bytes"},
      {"a picture that is not an image",
       Serve("/page.json", {Entry("Quintara", a), Entry("Comet", server_.Url("/pictures/page.png"))}), false,
       "not a PNG or JPEG picture"},
      {"a redirect to plain http", server_.Url("/to-http"), false,
       "ERROR: redirect refused (HTTP 302): only https addresses are followed"},
      {"a certificate nobody here trusts", Serve("/untrusted.json", {Entry("Quintara", a), Entry("Comet", b)}), false,
       "ERROR: SSL certificate problem", strangerCa.Path()},
  };
  for (const Case& c : cases) {
    CrossPromotionSettings settings = Settings(c.gamesUrl);
    if (!c.caFile.empty()) settings.caFile = c.caFile;
    PromotionWorld promo(settings);
    engine::LogCapture log;
    const Outcome outcome = Play(promo);
    EXPECT_EQ(outcome.popup, c.popup) << c.what;
    if (c.popup) {
      EXPECT_EQ(outcome.exits, 0) << c.what;
      EXPECT_NE(promo.PictureId(), 0u) << c.what;
      EXPECT_NE(promo.Title(), "Quintara") << c.what;
      promo.Manager().ExitPromotion();
      promo.Step(30);
      EXPECT_EQ(promo.Exits(), 1) << c.what;
    } else {
      EXPECT_EQ(outcome.exits, 1) << c.what;
      EXPECT_GT(log.CountHolding(c.line), 0) << c.what << ": no line with \"" << c.line << "\"";
    }
    EXPECT_EQ(promo.Textures().Count(), 0u) << c.what;
    // Well under every network limit: a frame that had waited for the network would show it.
    EXPECT_LT(outcome.worstFrameMs, CONNECT_TIMEOUT_SECONDS * 1000 / 5) << c.what;
    ::testing::Test::RecordProperty(std::string("worst frame ms, ") + c.what, std::to_string(outcome.worstFrameMs));
  }
  // The picture was fetched from the server for the two popups only.
  EXPECT_EQ(server_.Requests("/pictures/page.png"), 1);
  EXPECT_EQ(server_.Requests("/untrusted.json"), 0);
}

TEST_F(CrossPromotionOverHttps, WithOneOtherGameThatGameIsAlwaysShown) {
  const std::string url = Serve("/one.json", {Entry("Quintara", server_.Url("/pictures/a.png")),
                                              Entry("Comet Lanes", server_.Url("/pictures/b.png"))});
  for (uint64_t seed : {1, 2, 3}) {
    PromotionWorld promo(Settings(url), seed);
    const Outcome outcome = Play(promo);
    ASSERT_TRUE(outcome.popup) << seed;
    EXPECT_EQ(promo.Title(), "Comet Lanes") << seed;
    EXPECT_EQ(promo.Textures().SizeOf(promo.PictureId()), glm::ivec2(96, 72)) << seed;
  }
  EXPECT_EQ(server_.Requests("/pictures/b.png"), 3);
  EXPECT_EQ(server_.Requests("/pictures/a.png"), 0);
}

}  // namespace
}  // namespace quintara
