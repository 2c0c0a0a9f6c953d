// The HTTP client on one curl multi handle: a transfer per request, checked before it touches the network.
//
// [SECTION] checks  [SECTION] transfer  [SECTION] client
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr long MAX_REDIRECTS = 5;
constexpr const char* ALLOWED_SCHEMES = "http,https";
constexpr const char* SECURE_SCHEMES = "https";

// curl_global_init is not thread-safe on every build and must run before any other curl call, so
// the first client of the process does it, once; it is never undone because other clients may live.
bool CurlStarted() {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  return started == CURLE_OK;
}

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
  return {};
}

// URLs come from downloaded catalogues: a log line shows them with control bytes masked.
std::string Printable(std::string_view url) {
  std::string shown(url);
  auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  std::replace_if(shown.begin(), shown.end(), isControl, '?');
  return shown;
}

// Calls `done`, logging an exception instead of letting it end the frame.
void Answer(const HttpClient::DoneCallback& done, const HttpResponse& response, std::string_view url) {
  if (!done) return;
  try {
    done(response);
  } catch (const std::exception& e) {
    log::Error("http: done callback of GET {} failed: {}", url, e.what());
  } catch (...) {
    log::Error("http: done callback of GET {} failed: unknown exception", url);
  }
}

long Milliseconds(double seconds) {
  // Rounded up so that a tiny timeout stays a timeout (0 ms would be none); capped to fit a long.
  return std::max(1L, static_cast<long>(std::ceil(std::min(seconds * 1000.0, 1e9))));
}

}  // namespace

const char* RedirectSchemesFor(std::string_view url) {
  return SchemeIs(SchemeOf(url), "http") ? ALLOWED_SCHEMES : SECURE_SCHEMES;
}

// [SECTION] transfer

struct HttpClient::Transfer {
  HttpRequestId id;
  std::string url;
  HttpRequestDesc desc;
  DoneCallback done;
  CURL* easy = nullptr;    // null: rejected before any network
  CURLM* multi = nullptr;  // set once the easy handle is part of it
  std::string rejection;   // why it was rejected
  std::string body;
  bool tooLarge = false;  // the write callback stopped the body at desc.maxBytes
  CURLcode result = CURLE_OK;
  char curlError[CURL_ERROR_SIZE] = {};

  Transfer(HttpRequestId i, std::string u, const HttpRequestDesc& d, DoneCallback callback)
      : id(i), url(std::move(u)), desc(d), done(std::move(callback)) {}
  ~Transfer() {
    if (multi) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (bytes > self->desc.maxBytes - self->body.size()) {
      self->tooLarge = true;
      return 0;  // anything but `bytes` makes curl abort the transfer
    }
    if (self->body.empty()) self->ReserveBody();
    self->body.append(data, bytes);
    return bytes;
  }

  // One allocation for the whole body when the server announced its length.
  void ReserveBody() {
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
      body.reserve(std::min(static_cast<size_t>(length), desc.maxBytes));
    }
  }

  CURLcode Configure() {
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_ERRORBUFFER, curlError);
    set(CURLOPT_NOSIGNAL, 1L);  // timeouts by signal are not safe with other threads
    set(CURLOPT_PROTOCOLS_STR, ALLOWED_SCHEMES);
    set(CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemesFor(url));
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(CURLOPT_TIMEOUT_MS, Milliseconds(desc.timeoutSeconds));
    set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(desc.connectTimeoutSeconds));
    set(CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<size_t>(desc.maxBytes, std::numeric_limits<curl_off_t>::max())));
    set(CURLOPT_SSL_VERIFYPEER, desc.verifyTls ? 1L : 0L);
    set(CURLOPT_SSL_VERIFYHOST, desc.verifyTls ? 2L : 0L);
    set(CURLOPT_ACCEPT_ENCODING, "");  // any compression curl can undo; JSON shrinks a lot
    return rc;
  }

  HttpResponse Response() {
    HttpResponse response;
    if (!easy) {
      response.error = rejection;
      return response;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (result == CURLE_OK) {
      response.body = std::move(body);
      if (!response.Ok()) response.error = fmt::format("HTTP {}", status);
    } else if (tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = fmt::format("response larger than {} bytes", desc.maxBytes);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      response.error = TimeoutText();
    } else {
      response.error = curlError[0] ? curlError : curl_easy_strerror(result);
    }
    return response;
  }

  // Both limits end in the same curl code; the connection limit is the one that struck when the
  // request never got as far as being sent (TLS handshake included).
  std::string TimeoutText() const {
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    if (pretransfer == 0 && desc.connectTimeoutSeconds < desc.timeoutSeconds) {
      return fmt::format("connect timeout after {:g} s", desc.connectTimeoutSeconds);
    }
    return fmt::format("timeout after {:g} s", desc.timeoutSeconds);
  }
};

// [SECTION] client

HttpClient::HttpClient() {
  if (!CurlStarted()) {
    log::Error("http: curl could not start; every request will fail");
    return;
  }
  multi_ = curl_multi_init();
  if (!multi_) log::Error("http: curl multi handle unavailable; every request will fail");
}

HttpClient::~HttpClient() {
  *alive_ = false;
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

HttpRequestId HttpClient::Get(std::string url, HttpRequestDesc desc, DoneCallback done) {
  HttpRequestId id = nextId_++;
  auto transfer = std::make_unique<Transfer>(id, std::move(url), desc, std::move(done));
  transfer->rejection = CheckRequest(transfer->url, desc);
  if (transfer->rejection.empty() && !multi_) transfer->rejection = "curl is not available";
  if (transfer->rejection.empty()) {
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
      transfer->rejection = "curl could not make a transfer";
    } else if (CURLcode rc = transfer->Configure(); rc != CURLE_OK) {
      transfer->rejection = fmt::format("curl refused an option: {}", curl_easy_strerror(rc));
    } else if (CURLMcode mc = curl_multi_add_handle(multi_, transfer->easy); mc != CURLM_OK) {
      transfer->rejection = fmt::format("curl refused the transfer: {}", curl_multi_strerror(mc));
    } else {
      transfer->multi = multi_;
    }
  }
  if (!transfer->rejection.empty()) {
    log::Error("http: GET {}: {}", Printable(transfer->url), transfer->rejection);
    if (transfer->easy) {
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
    }
    rejected_.push_back(id);
  }
  transfers_.emplace(id, std::move(transfer));
  return id;
}

void HttpClient::Poll() {
  if (polling_) {
    log::Error("http: Poll called from a done callback; ignored");
    return;
  }
  if (transfers_.empty()) return;
  polling_ = true;
  // Requests rejected so far, then the transfers curl finished now; callbacks may add or cancel
  // requests, so they run only once this list is complete.
  ready_.swap(rejected_);
  rejected_.clear();
  if (multi_) {
    int running = 0;
    if (CURLMcode mc = curl_multi_perform(multi_, &running); mc != CURLM_OK) {
      log::Error("http: curl stopped: {}", curl_multi_strerror(mc));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      transfer->result = message->data.result;
      ready_.push_back(transfer->id);
    }
  }
  std::shared_ptr<const bool> alive = alive_;
  for (HttpRequestId id : ready_) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // cancelled by an earlier callback of this Poll
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);
    HttpResponse response = transfer->Response();
    std::string url = Printable(transfer->url);
    if (transfer->easy && !response.Ok()) log::Info("http: GET {} failed: {}", url, response.error);
    DoneCallback done = std::move(transfer->done);
    transfer.reset();  // curl lets go of it first: the callback may destroy this client
    Answer(done, response, url);
    if (!*alive) return;  // destroyed by the callback: nothing of it may be touched now
  }
  ready_.clear();
  polling_ = false;
}

void HttpClient::Cancel(HttpRequestId id) { transfers_.erase(id); }

}  // namespace engine
