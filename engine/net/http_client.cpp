// The HTTP client's frame side: requests checked before they reach the network, answers handed out.
//
// [SECTION] checks  [SECTION] client
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/net/http_transfer.h"
#include "engine/net/http_worker.h"

namespace engine {
namespace {

constexpr const char* ALLOWED_SCHEMES = "http,https";
constexpr const char* SECURE_SCHEMES = "https";
// Bodies from this size on are freed on the worker thread once their callback has run.
constexpr size_t LARGE_BODY_BYTES = size_t{64} * 1024;

// [SECTION] checks

// `lower` is in lower case; schemes are compared without case.
bool SchemeIs(std::string_view scheme, std::string_view lower) {
  return std::equal(scheme.begin(), scheme.end(), lower.begin(), lower.end(),
                    [](char x, char y) { return (x | 0x20) == y; });  // ASCII case folding
}

bool IsHttpScheme(std::string_view scheme) { return SchemeIs(scheme, "http") || SchemeIs(scheme, "https"); }

// The scheme as a URL spells it ("javascript" in "javascript:alert(1)"); empty when there is none.
std::string_view SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string_view scheme = url.substr(0, colon);
  auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto isSchemeChar = [&](char c) { return isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; };
  if (!isAlpha(scheme.front()) || !std::all_of(scheme.begin(), scheme.end(), isSchemeChar)) return {};
  return scheme;
}

// Why a request cannot be sent, or empty when it can.
std::string CheckRequest(const std::string& url, const HttpRequestDesc& desc) {
  if (url.empty()) return "empty URL";
  if (url.find('\0') != std::string::npos) return "malformed URL (it contains a NUL byte)";
  std::string_view scheme = SchemeOf(url);
  if (scheme.empty()) return "malformed URL (no scheme; http:// or https:// expected)";
  if (!IsHttpScheme(scheme)) return fmt::format("URL scheme \"{}\" not allowed (http and https only)", scheme);
  if (desc.httpsOnly && !SchemeIs(scheme, "https")) return "plain http refused: this request is https only";
  std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed) return "out of memory";
  if (CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
    return fmt::format("malformed URL ({})", curl_url_strerror(rc));
  }
  // NaN fails both comparisons too; a zero timeout would mean "wait forever" to curl.
  if (!(desc.timeoutSeconds > 0) || !(desc.connectTimeoutSeconds > 0)) {
    return fmt::format("timeouts must be positive (got {} s and {} s)", desc.timeoutSeconds,
                       desc.connectTimeoutSeconds);
  }
  if (desc.lowSpeedBytesPerSecond < 0 || !(desc.lowSpeedSeconds >= 0)) {
    return fmt::format("the low-speed limit must not be negative (got {} bytes/s for {} s)",
                       desc.lowSpeedBytesPerSecond, desc.lowSpeedSeconds);
  }
  // curl reads the path up to its first NUL: a cut-short path would trust some other file.
  if (desc.caFile.find('\0') != std::string::npos) return "CA file path contains a NUL byte";
  return {};
}

// Calls `done`, logging an exception instead of letting it end the frame.
void Answer(const HttpClient::DoneCallback& done, const HttpResponse& response, std::string_view url) {
  if (!done) return;
  try {
    done(response);
  } catch (const std::exception& e) {
    log::Error("http: done callback of GET {} failed: {}", PrintableUrl(url), e.what());
  } catch (...) {
    log::Error("http: done callback of GET {} failed: unknown exception", PrintableUrl(url));
  }
}

}  // namespace

std::string PrintableUrl(std::string_view url) {
  std::string shown(url);
  auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  std::replace_if(shown.begin(), shown.end(), isControl, '?');
  return shown;
}

const char* RedirectSchemesFor(std::string_view url) {
  return SchemeIs(SchemeOf(url), "http") ? ALLOWED_SCHEMES : SECURE_SCHEMES;
}

// [SECTION] client

HttpClient::HttpClient() : worker_(HttpWorker::Start()) {}

HttpClient::~HttpClient() {
  *alive_ = false;
  worker_.reset();  // aborts the transfers before their requests go
}

HttpRequestId HttpClient::Get(std::string url, const HttpRequestDesc& desc, DoneCallback done) {
  HttpRequestId id = nextId_++;
  std::string rejection = CheckRequest(url, desc);
  if (rejection.empty() && !worker_) rejection = "curl is not available";
  if (rejection.empty()) {
    worker_->Add(std::make_unique<HttpTransfer>(id, url, desc));
  } else {
    log::Error("http: GET {}: {}", PrintableUrl(url), rejection);
    rejected_.push_back({id, {.error = std::move(rejection)}});
  }
  requests_.emplace(id, Request{std::move(url), std::move(done)});
  return id;
}

void HttpClient::Poll() {
  if (polling_) {
    log::Error("http: Poll called from a done callback; ignored");
    return;
  }
  if (requests_.empty()) return;
  polling_ = true;
  // Both lists are complete before any callback runs: callbacks may add or cancel requests.
  answering_.swap(rejected_);
  if (worker_) worker_->TakeAnswers(arrived_);
  if (!Deliver(answering_, false) || !Deliver(arrived_, true)) return;
  polling_ = false;
}

bool HttpClient::Deliver(std::vector<HttpAnswer>& answers, bool fromNetwork) {
  std::shared_ptr<const bool> alive = alive_;
  for (HttpAnswer& answer : answers) {
    auto it = requests_.find(answer.id);
    if (it == requests_.end()) continue;  // cancelled, maybe by an earlier callback of this Poll
    Request request = std::move(it->second);
    requests_.erase(it);
    HttpResponse response = std::move(answer.response);  // out of the list: a callback may end it
    if (fromNetwork && !response.Ok()) log::Info("http: GET {} failed: {}", PrintableUrl(request.url), response.error);
    Answer(request.done, response, request.url);
    if (!*alive) return false;
    if (worker_ && response.body.capacity() >= LARGE_BODY_BYTES) worker_->Discard(std::move(response.body));
  }
  answers.clear();
  return true;
}

void HttpClient::Cancel(HttpRequestId id) {
  if (requests_.erase(id) && worker_) worker_->Cancel(id);
}

}  // namespace engine
