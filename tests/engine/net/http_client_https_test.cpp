// The HTTP client against a local HTTPS server whose certificate the test made: verification is
// always on, the CA setting says whom to trust, https-only requests never drop to plain http, and
// the low-speed and size limits hold over TLS.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/net/http_client.h"
#include "tests/engine/net/http_fetch.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"

namespace engine {
namespace {

using testing::Fetch;
using testing::LoopbackServer;
using testing::MakeTestCertificates;
using testing::TempFile;
using testing::TestCertificates;

class HttpsClient : public ::testing::Test {
 protected:
  const TestCertificates certificates_ = MakeTestCertificates();
  const TempFile ca_{certificates_.caPem, ".pem"};
  LoopbackServer server_{LoopbackServer::Mode::Answer, certificates_};

  HttpRequestDesc Trusting() const { return {.httpsOnly = true, .caFile = ca_.Path()}; }
};

TEST_F(HttpsClient, AServerSignedByTheTrustedAuthorityAnswers) {
  for (const char* path : {"/games.json", "/redirect"}) {
    HttpResponse response = Fetch(server_.Url(path), Trusting());
    EXPECT_TRUE(response.Ok()) << path << ": " << response.error;
    EXPECT_EQ(response.body, R"({"games":[{"name":"Orbit","picture":"/orbit.png"}]})") << path;
  }
}

TEST_F(HttpsClient, ACertificateNobodyTrustsIsRefused) {
  const TestCertificates stranger = MakeTestCertificates("Some Other Authority");
  const TempFile strangerCa(stranger.caPem, ".pem");
  struct Case {
    const char* what;
    std::string caFile;
    const char* error;  // a part of the error text
  } cases[] = {
      {"the system's authorities", "", "certificate"},
      {"another authority", strangerCa.Path(), "certificate"},
      {"a CA file that is not there", "/nonexistent/quintara-ca.pem", "/nonexistent/quintara-ca.pem"},
  };
  for (const Case& c : cases) {
    HttpResponse response = Fetch(server_.Url("/games.json"), {.caFile = c.caFile});
    EXPECT_FALSE(response.Ok()) << c.what;
    EXPECT_EQ(response.status, 0) << c.what;
    EXPECT_TRUE(response.body.empty()) << c.what;
    EXPECT_NE(response.error.find(c.error), std::string::npos) << c.what << ": " << response.error;
  }
  EXPECT_EQ(server_.Requests("/games.json"), 0);  // nothing was asked of a server not trusted
}

TEST_F(HttpsClient, NothingGoesOverPlainHttp) {
  LoopbackServer plain;
  // An https-only request for a plain address is refused before it is sent.
  HttpResponse refused = Fetch(plain.Url("/games.json"), Trusting());
  EXPECT_NE(refused.error.find("plain http refused"), std::string::npos) << refused.error;
  EXPECT_EQ(plain.Connections(), 0);
  // A redirect from https to http is not followed, whether or not the request asked for https only.
  for (const HttpRequestDesc& desc : {Trusting(), HttpRequestDesc{.caFile = ca_.Path()}}) {
    HttpResponse response = Fetch(server_.Url("/to-http"), desc);
    EXPECT_FALSE(response.Ok());
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.error, "redirect refused (HTTP 302): only https addresses are followed");
  }
  EXPECT_EQ(server_.Requests("/games.json"), 0);
}

TEST_F(HttpsClient, ATricklingServerIsCutOffByTheLowSpeedLimit) {
  HttpRequestDesc desc = Trusting();
  desc.timeoutSeconds = 20;
  desc.lowSpeedBytesPerSecond = 1000;
  desc.lowSpeedSeconds = 0.5;  // counted as 1 s
  const auto start = std::chrono::steady_clock::now();
  HttpResponse response = Fetch(server_.Url("/trickle/100"), desc);
  EXPECT_EQ(response.error, "too slow: under 1000 bytes/s for 1 s");
  EXPECT_EQ(response.status, 200);
  // the body would take 10 s, the whole-transfer limit 20 s
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}

TEST_F(HttpsClient, ABodyOverTheCapIsAbortedOverTls) {
  HttpRequestDesc desc = Trusting();
  desc.maxBytes = 1000;
  for (const char* path : {"/stream/5000", "/sized/5000"}) {
    HttpResponse response = Fetch(server_.Url(path), desc);
    EXPECT_EQ(response.error, "response larger than 1000 bytes") << path;
    EXPECT_TRUE(response.body.empty()) << path;
  }
  HttpResponse whole = Fetch(server_.Url("/stream/1000"), desc);  // the end of the connection ends it
  EXPECT_TRUE(whole.Ok()) << whole.error;
  EXPECT_EQ(whole.body.size(), 1000u);
}

}  // namespace
}  // namespace engine
