// The HTTP client against a server on loopback: answers over frames, errors, limits, bad input, cancels.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/net/http_fetch.h"
#include "tests/support/loopback_server.h"

namespace engine {
namespace {

using testing::Answers;
using testing::Fetch;
using testing::LoopbackServer;
using testing::PollFrames;
using testing::PollUntil;
using testing::WaitUntil;

// The gate keeps the server's answer back until OpenGate, so the test can tell a request still
// under way from an answered one. Before the gate opens, frames may pass and Pending stays at 1.
// After it opens, one callback runs and Pending falls to 0.
TEST(HttpClient, TheAnswerArrivesThroughPollOnlyOnceTheServerSendsIt) {
  LoopbackServer server;
  HttpClient client;
  Answers answers;
  HttpRequestId id = client.Get(server.Url("/gated"), {}, answers.Callback());
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(answers.got.empty());
  // This wait is not given the client, so the connection has to come up without a Poll from this
  // thread.
  WaitUntil([&] { return server.Connections() == 1; });  // the network is not the frame's work
  PollFrames(client, 20);
  EXPECT_TRUE(answers.got.empty());
  EXPECT_EQ(client.Pending(), 1u);

  server.OpenGate();
  PollUntil(client, [&] { return !answers.got.empty(); });
  // ASSERT rather than EXPECT, because the lines below index the first answer and an empty list
  // would be read out of bounds.
  ASSERT_EQ(answers.got.size(), 1u);
  EXPECT_TRUE(answers.got[0].Ok()) << answers.got[0].error;
  EXPECT_EQ(answers.got[0].status, 200);
  EXPECT_EQ(answers.got[0].Text(), "opened");
  EXPECT_EQ(client.Pending(), 0u);
}

// The redirecting paths expect the final status 200 and the target's body, so a followed redirect
// looks to the caller like a direct answer. An empty body, as from /sized/0, is still a success.
TEST(HttpClient, SuccessfulAnswersKeepEveryByte) {
  LoopbackServer server;
  const std::string json = R"({"games":[{"name":"Orbit","picture":"/orbit.png"}]})";
  struct Case {
    const char* path;
    // A std::string with an explicit length, because the /bytes body holds a NUL. Its 8 bytes are
    // 0x89, P, N, G, NUL, 0xff, CR and LF. Read as a C string it would end after 4 bytes, and a
    // client that cut the body there would pass.
    std::string body;
  } cases[] = {
      {"/games.json", json}, {"/redirect", json},  // followed to /games.json
      {"/to-http", json},    {"/bytes", std::string("\x89PNG\0\xff\r\n", 8)},
      {"/sized/0", ""},
  };
  for (const Case& c : cases) {
    HttpResponse response = Fetch(server.Url(c.path));
    EXPECT_TRUE(response.Ok()) << c.path << ": " << response.error;
    EXPECT_EQ(response.status, 200) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
  }
}

// An error does not wipe what the server did say: a 404 keeps its status and its body, and a
// redirect that is refused or goes round in circles reports the 302 it stopped at.
TEST(HttpClient, FailedAnswersAreErrorsThatKeepTheStatus) {
  LoopbackServer server;
  struct Case {
    const char* path;
    int status;
    const char* error;  // a part of the error text
    const char* body;
  } cases[] = {
      {"/missing", 404, "HTTP 404", "no such game list"},
      {"/nowhere", 404, "HTTP 404", ""},
      // nothing of the local file is read
      {"/to-file", 302, "redirect refused (HTTP 302): only http and https addresses are followed", ""},
      {"/loop", 302, "redirects", ""},
  };
  for (const Case& c : cases) {
    HttpResponse response = Fetch(server.Url(c.path));
    EXPECT_FALSE(response.Ok()) << c.path;
    EXPECT_EQ(response.status, c.status) << c.path;
    EXPECT_NE(response.error.find(c.error), std::string::npos) << c.path << ": " << response.error;
    EXPECT_EQ(response.body, c.body) << c.path;
  }
}

// The first half checks the choice of schemes as a plain function, with no network. The scheme is
// matched without regard to case, and any text that does not start with the http scheme gets https
// alone, the empty string included.
TEST(HttpClient, RedirectsOfAnHttpsRequestStayOnHttps) {
  struct Case {
    const char* url;
    std::string_view schemes;
  } cases[] = {
      {"https://example.com/games.json", "https"},
      {"HTTPS://example.com/", "https"},
      {"http://example.com/games.json", "http,https"},
      {"HtTp://example.com/", "http,https"},
      {"httpx://example.com/", "https"},  // refused before sending; the narrowest answer anyway
      {"", "https"},
  };
  for (const Case& c : cases) EXPECT_EQ(RedirectSchemesFor(c.url), c.schemes) << c.url;

  // From http the redirect to https is followed: a second connection comes for the TLS handshake,
  // which this plain server cannot complete.
  LoopbackServer server;
  HttpResponse response = Fetch(server.Url("/to-https"));
  EXPECT_FALSE(response.Ok());
  // One connection carries the plain request and the other the attempt at the https address. If
  // the redirect were refused, the count would stay at 1, and the failed response alone would not
  // show the difference.
  EXPECT_EQ(server.Connections(), 2) << response.error;
}

// Two limits are told apart by their error texts. In the first case 0.3 s bounds the whole
// request. In the second the whole request may take 5 s, so only the connect limit of 0.3 s can
// explain the error. Status is 0 in both, since no status line ever came.
TEST(HttpClient, AServerThatNeverAnswersTimesOut) {
  LoopbackServer silent(LoopbackServer::Mode::Silent);
  std::string port = std::to_string(silent.Port());
  struct Case {
    std::string url;
    HttpRequestDesc desc;
    const char* error;
  } cases[] = {
      // plain HTTP is connected at once; the request then waits for an answer
      {"http://127.0.0.1:" + port + "/games.json", {.timeoutSeconds = 0.3}, "timeout after 0.3 s"},
      // the TLS handshake belongs to the connection, so its own limit strikes
      {"https://127.0.0.1:" + port + "/games.json",
       {.timeoutSeconds = 5, .connectTimeoutSeconds = 0.3},
       "connect timeout after 0.3 s"},
  };
  for (const Case& c : cases) {
    HttpResponse response = Fetch(c.url, c.desc);
    EXPECT_FALSE(response.Ok());
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error, c.error) << c.url;
  }
}

// The limit is inclusive: 1000 bytes pass under a limit of 1000 and 1001 do not. Each size is
// tried with a declared length and as a stream, because without a length the client learns that
// the body is too big only while receiving it.
TEST(HttpClient, ABodyBeyondTheLimitIsAbortedWithOrWithoutALength) {
  LoopbackServer server;
  struct Case {
    const char* path;
    size_t maxBytes;
    bool ok;
  } cases[] = {
      {"/sized/1000", 1000, true},  {"/sized/1001", 1000, false},
      {"/stream/1000", 1000, true}, {"/stream/1001", 1000, false},
      {"/sized/5000000", 0, false}, {"/stream/5000000", 0, false},  // 0: the default 4 MiB
      {"/stream/300000", 0, true},
  };
  for (const Case& c : cases) {
    HttpRequestDesc desc;
    // A 0 in the table leaves the field at its default instead of asking for a limit of 0. The
    // expected error text below reads desc.maxBytes, so it names the limit in force either way.
    if (c.maxBytes > 0) desc.maxBytes = c.maxBytes;
    HttpResponse response = Fetch(server.Url(c.path), desc);
    EXPECT_EQ(response.Ok(), c.ok) << c.path << ": " << response.error;
    if (c.ok) {
      std::string_view path(c.path);
      // The expected size is the last part of the path: in "/sized/1000" the last slash is at
      // index 6, so the text from index 7 on, "1000", becomes 1000 bytes of 'x'.
      size_t bytes = std::stoul(std::string(path.substr(path.rfind('/') + 1)));
      EXPECT_EQ(response.body, std::string(bytes, 'x')) << c.path;
    } else {
      EXPECT_EQ(response.error, "response larger than " + std::to_string(desc.maxBytes) + " bytes") << c.path;
      // The bytes received before the limit struck are dropped, so a caller cannot mistake a cut
      // body for a whole one.
      EXPECT_TRUE(response.body.empty()) << c.path;
    }
  }
}

// One huge line and many short ones must end in the same error text, although they go over
// different limits. The 30000 case shows that a large header below them still gets its body
// through.
TEST(HttpClient, AnOversizedHeaderIsReportedAsSuch) {
  LoopbackServer server;
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"/headers/30000", true},
      {"/header/200000", false},   // one line beyond what curl keeps of a line
      {"/headers/200000", false},  // short lines, too many of them
  };
  for (const Case& c : cases) {
    HttpResponse response = Fetch(server.Url(c.path));
    EXPECT_EQ(response.Ok(), c.ok) << c.path << ": " << response.error;
    if (c.ok) {
      EXPECT_EQ(response.body, "small body") << c.path;
    } else {
      EXPECT_EQ(response.error, "response header too large") << c.path;
    }
  }
}

TEST(HttpClient, HttpsAgainstAPlainServerIsATlsError) {
  LoopbackServer server;
  HttpResponse response = Fetch("https://127.0.0.1:" + std::to_string(server.Port()) + "/games.json");
  EXPECT_FALSE(response.Ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
  // The failure has to come from the handshake itself. A client that merely waited until a limit
  // ran out would also fail with status 0, and this line tells the two apart.
  EXPECT_EQ(response.error.find("timeout"), std::string::npos) << response.error;
}

TEST(HttpClient, BadInputIsAnErrorOnTheNextPollWithoutNetwork) {
  LoopbackServer server;
  std::string port = std::to_string(server.Port());
  std::string withNul = server.Url("/games.json");
  // The NUL is appended as a character, since a literal added as a C string would end there. What
  // precedes it is a valid URL of the running server, so code that stopped reading at the NUL
  // would connect and raise the count checked at the end.
  withNul += '\0';
  withNul += ".evil.example";
  struct Case {
    std::string url;
    HttpRequestDesc desc;
    const char* error;  // a part of the error text
  } cases[] = {
      {"", {}, "empty URL"},
      {"file:///etc/hostname", {}, "scheme \"file\" not allowed"},
      {"ftp://127.0.0.1:" + port + "/games.json", {}, "scheme \"ftp\" not allowed"},
      {"javascript:alert(1)", {}, "scheme \"javascript\" not allowed"},
      {"localhost:" + port + "/games.json", {}, "scheme \"localhost\" not allowed"},
      {"127.0.0.1:" + port + "/games.json", {}, "no scheme"},
      {"//127.0.0.1:" + port + "/games.json", {}, "no scheme"},
      {"http://", {}, "malformed URL"},
      {"http://127.0.0.1:" + port + "/games json", {}, "malformed URL"},
      {withNul, {}, "NUL"},
      {server.Url("/games.json\r\nX-Injected: 1"), {}, "malformed URL"},
      {"http://127.0.0.1:" + port + "/games.json", {.timeoutSeconds = 0}, "timeouts must be positive"},
      {"http://127.0.0.1:" + port + "/games.json", {.httpsOnly = true}, "plain http refused"},
      {"HTTP://127.0.0.1:" + port + "/games.json", {.httpsOnly = true}, "plain http refused"},
      {"http://127.0.0.1:" + port + "/games.json", {.lowSpeedBytesPerSecond = -1}, "low-speed limit"},
      {"http://127.0.0.1:" + port + "/games.json", {.lowSpeedSeconds = -0.5}, "low-speed limit"},
      {"http://127.0.0.1:" + port + "/games.json", {.caFile = std::string("/tmp/ca\0.pem", 12)}, "NUL"},
  };
  for (const Case& c : cases) {
    // Log, client and answers are new for each case, so exactly one error line and one answer
    // belong to the URL under test.
    LogCapture log;
    HttpClient client;
    Answers answers;
    client.Get(c.url, c.desc, answers.Callback());
    EXPECT_TRUE(answers.got.empty());
    client.Poll();
    ASSERT_EQ(answers.got.size(), 1u) << c.url;
    EXPECT_FALSE(answers.got[0].Ok());
    EXPECT_EQ(answers.got[0].status, 0);
    EXPECT_NE(answers.got[0].error.find(c.error), std::string::npos) << c.url << ": " << answers.got[0].error;
    ASSERT_EQ(log.ErrorCount(), 1) << c.url;
    // The length 2 puts the NUL into the set of characters searched for; without it the set would
    // be empty and the check would pass on any text. Line breaks or NULs in a URL must not reach
    // the log line as they are.
    EXPECT_EQ(log.Lines()[0].text.find_first_of(std::string("\0\n", 2)), std::string::npos);
    EXPECT_EQ(client.Pending(), 0u);
  }
  EXPECT_EQ(server.Connections(), 0);
}

// Covers a request waiting on the server and one already rejected but not yet answered. Pending
// drops to 0 at once, while the closing of the connection is awaited, as the server sees it later.
// Opening the gate afterwards checks that a late answer has nobody to reach.
TEST(HttpClient, CancelledRequestsAreNeverAnsweredAndCloseTheirConnection) {
  LoopbackServer server;
  HttpClient client;
  Answers inFlight, rejected;
  HttpRequestId inFlightId = client.Get(server.Url("/gated"), {}, inFlight.Callback());
  HttpRequestId rejectedId = client.Get("ftp://example.invalid/", {}, rejected.Callback());
  client.Cancel(rejectedId);  // before the Poll that would answer it
  PollUntil(client, [&] { return server.Connections() == 1; });
  client.Cancel(inFlightId);
  client.Cancel(inFlightId);  // twice, and unknown ids, are harmless
  client.Cancel(0);
  client.Cancel(12345);
  EXPECT_EQ(client.Pending(), 0u);
  PollUntil(client, [&] { return server.ClosedByClient() == 1; });
  server.OpenGate();
  PollFrames(client, 50);
  EXPECT_TRUE(inFlight.got.empty());
  EXPECT_TRUE(rejected.got.empty());
}

TEST(HttpClient, ACancelAtAnyMomentMeansTheCallbackNeverRuns) {
  LoopbackServer server;
  HttpClient client;
  int cancelledAnswers = 0;
  Answers kept;
  // Waits for a count above the one taken before the request, because connections of earlier cases
  // stay in the server's total.
  auto connected = [&](int before) { WaitUntil([&] { return server.Connections() > before; }); };
  // A fixed pause with no Poll, giving the answer time to arrive in the client and lie there
  // undelivered when the cancel comes.
  auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
  struct Case {
    const char* path;
    std::function<void(int connectionsBefore)> until;  // what happens between request and cancel
  } cases[] = {
      {"/games.json", [](int) {}},  // the worker may not have it yet
      {"/gated", connected},        // waiting for the server
      {"/stream/3000000", connected},
      {"/games.json", [&](int) { settle(); }},  // answered off the frame, not yet handed to it
  };
  for (const Case& c : cases) {
    int connections = server.Connections();
    HttpRequestId id = client.Get(server.Url(c.path), {}, [&](const HttpResponse&) { ++cancelledAnswers; });
    c.until(connections);
    client.Cancel(id);
    // A request that is kept follows each cancel, so the test also fails if a cancel harms its
    // successor. Four cases must give four kept answers and no cancelled one.
    client.Get(server.Url("/games.json"), {}, kept.Callback());
  }
  PollUntil(client, [&] { return client.Pending() == 0; });
  PollFrames(client, 20);
  EXPECT_EQ(cancelledAnswers, 0);
  EXPECT_EQ(kept.got.size(), std::size(cases));
}

// The callback is handed over before the second request exists, so it captures secondId by
// reference and reads the real id when Poll runs it. Had the nested Poll been carried out, it
// would have answered the ftp request, and the later list would not be empty after the outer Poll.
TEST(HttpClient, CallbacksMayCancelAndStartRequests) {
  HttpClient client;
  Answers first, second, later;
  HttpRequestId secondId = 0;
  LogCapture log;
  client.Get("", {}, [&](const HttpResponse& response) {
    first.got.push_back(response);
    client.Cancel(secondId);  // answered in this same Poll, but not yet called: it never will be
    client.Get("ftp://example.invalid/", {}, later.Callback());
    client.Poll();  // misuse: refused with a log line
  });
  secondId = client.Get("", {}, second.Callback());
  client.Poll();
  EXPECT_EQ(first.got.size(), 1u);
  EXPECT_TRUE(log.Contains("http: Poll called from a done callback; ignored"));
  EXPECT_TRUE(second.got.empty());
  EXPECT_TRUE(later.got.empty());  // made during the Poll: answered by the next one
  client.Poll();
  EXPECT_EQ(later.got.size(), 1u);
  EXPECT_TRUE(second.got.empty());
}

// Both answers are due in the same Poll. Once the first callback has reset the optional, Poll must
// return without touching the client's members again, and the second callback must not run.
TEST(HttpClient, ACallbackMayDestroyTheClient) {
  std::optional<HttpClient> client(std::in_place);
  Answers second;
  client->Get("", {}, [&](const HttpResponse&) { client.reset(); });
  client->Get("", {}, second.Callback());
  client->Poll();
  EXPECT_FALSE(client.has_value());
  EXPECT_TRUE(second.got.empty());
}

TEST(HttpClient, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  HttpClient client;
  Answers after;
  client.Get("ftp://a.invalid/", {}, [](const HttpResponse&) { throw std::runtime_error("popup gone"); });
  client.Get("ftp://b.invalid/", {}, after.Callback());
  // Capturing starts after both Gets, which log their refusals themselves, so the single error
  // counted is that of the throwing callback.
  LogCapture log;
  client.Poll();
  EXPECT_EQ(after.got.size(), 1u);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("http: done callback of GET ftp://a.invalid/ failed: popup gone"));
}

TEST(HttpClient, DestroyingTheClientWithRequestsInFlightIsQuiet) {
  LoopbackServer server;
  LoopbackServer silent(LoopbackServer::Mode::Silent);
  Answers answers;
  std::optional<HttpClient> client(std::in_place);
  // With 60 s allowed for each transfer, a teardown in under 5 s cannot be the work of a timeout.
  HttpRequestDesc patient{.timeoutSeconds = 60};
  client->Get(server.Url("/gated"), patient, answers.Callback());
  client->Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/", patient, answers.Callback());
  // Both servers must have their connection before the client goes, or there would be nothing in
  // flight to tear down.
  PollUntil(*client, [&] { return server.Connections() == 1 && silent.Connections() == 1; });
  client->Get("", {}, answers.Callback());  // rejected, its answer not yet given
  // Started after the rejected Get so that its refusal line stays out. The log must then be empty,
  // because ending with open requests is no error.
  LogCapture log;
  auto start = std::chrono::steady_clock::now();
  client.reset();
  // far below the transfers' own limit: the servers' silence does not hold up the game's teardown
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No client is left to poll, so the test sleeps between looks at the servers. The 10 s deadline
  // turns a connection that never closes into a failed check below instead of a hang.
  while (server.ClosedByClient() + silent.ClosedByClient() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(server.ClosedByClient(), 1);
  EXPECT_EQ(silent.ClosedByClient(), 1);
  EXPECT_TRUE(answers.got.empty());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
