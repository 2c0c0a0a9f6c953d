// One GET on a curl easy handle: every limit set before it touches the network.
#include "engine/net/http_transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr long MAX_REDIRECTS = 5;
// Real headers are a few kilobytes; more than this is a server trying to fill memory.
constexpr size_t MAX_HEADER_BYTES = size_t{64} * 1024;
// libcurl's code, from 8.6 on, for a header line over its own cap (CURLE_TOO_LARGE, which older
// headers do not name); before, it said it ran out of memory.
constexpr int CURL_TOO_LARGE = 100;

long Milliseconds(double seconds) {
  // Rounded up so that a tiny timeout stays a timeout (0 ms would be none); capped to fit a long.
  return std::max(1L, static_cast<long>(std::ceil(std::min(seconds * 1000.0, 1e9))));
}

long WholeSeconds(double seconds) { return std::max(1L, static_cast<long>(std::ceil(std::min(seconds, 1e6)))); }

}  // namespace

HttpTransfer::HttpTransfer(HttpRequestId id, std::string url, const HttpRequestDesc& desc)
    : id_(id), url_(std::move(url)), desc_(desc) {}

HttpTransfer::~HttpTransfer() {
  if (multi_) curl_multi_remove_handle(multi_, easy_);
  if (easy_) curl_easy_cleanup(easy_);
}

std::string HttpTransfer::Open(CURLM* multi) {
  easy_ = curl_easy_init();
  if (!easy_) return "curl could not make a transfer";
  if (CURLcode rc = Configure(); rc != CURLE_OK) {
    return fmt::format("curl refused an option: {}", curl_easy_strerror(rc));
  }
  if (CURLMcode mc = curl_multi_add_handle(multi, easy_); mc != CURLM_OK) {
    return fmt::format("curl refused the transfer: {}", curl_multi_strerror(mc));
  }
  multi_ = multi;
  return {};
}

size_t HttpTransfer::Write(char* data, size_t size, size_t count, void* user) {
  auto* self = static_cast<HttpTransfer*>(user);
  size_t bytes = size * count;
  if (bytes > self->desc_.maxBytes - self->body_.size()) {
    self->bodyTooLarge_ = true;
    return 0;  // anything but `bytes` makes curl abort the transfer
  }
  if (self->body_.empty()) self->ReserveBody();
  self->body_.append(data, bytes);
  return bytes;
}

// Called once per header line, the status line included.
size_t HttpTransfer::Header(char* data, size_t size, size_t count, void* user) {
  auto* self = static_cast<HttpTransfer*>(user);
  size_t bytes = size * count;
  std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    self->headerBytes_ = 0;
    self->headersDone_ = false;
  }
  self->headerBytes_ += bytes;
  if (self->headerBytes_ > MAX_HEADER_BYTES) {
    self->headerTooLarge_ = true;
    return 0;
  }
  if (line == "\r\n" || line == "\n") self->headersDone_ = true;
  return bytes;
}

// One allocation for the whole body when the server announced its length.
void HttpTransfer::ReserveBody() {
  curl_off_t length = -1;
  if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
    body_.reserve(std::min(static_cast<size_t>(length), desc_.maxBytes));
  }
}

CURLcode HttpTransfer::Configure() {
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_URL, url_.c_str());
  set(CURLOPT_PRIVATE, this);
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_HEADERFUNCTION, &HttpTransfer::Header);
  set(CURLOPT_HEADERDATA, this);
  set(CURLOPT_ERRORBUFFER, curlError_);
  set(CURLOPT_NOSIGNAL, 1L);    // timeouts by signal are not safe with other threads
  set(CURLOPT_QUICK_EXIT, 1L);  // a cancel does not wait for a name lookup still under way
  set(CURLOPT_PROTOCOLS_STR, desc_.httpsOnly ? "https" : "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, desc_.httpsOnly ? "https" : RedirectSchemesFor(url_));
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  set(CURLOPT_TIMEOUT_MS, Milliseconds(desc_.timeoutSeconds));
  set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(desc_.connectTimeoutSeconds));
  set(CURLOPT_MAXFILESIZE_LARGE,
      static_cast<curl_off_t>(std::min<size_t>(desc_.maxBytes, std::numeric_limits<curl_off_t>::max())));
  if (desc_.lowSpeedBytesPerSecond > 0 && desc_.lowSpeedSeconds > 0) {
    set(CURLOPT_LOW_SPEED_LIMIT, desc_.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, WholeSeconds(desc_.lowSpeedSeconds));
  }
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!desc_.caFile.empty()) set(CURLOPT_CAINFO, desc_.caFile.c_str());
  set(CURLOPT_ACCEPT_ENCODING, "");  // any compression curl can undo; JSON shrinks a lot
  return rc;
}

HttpResponse HttpTransfer::Finish(CURLcode result) {
  HttpResponse response;
  long status = 0;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  if (result == CURLE_OK) {
    response.body = std::move(body_);
    if (!response.Ok()) response.error = fmt::format("HTTP {}", status);
  } else if (bodyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = fmt::format("response larger than {} bytes", desc_.maxBytes);
  } else if (HeaderCutShort(result)) {
    response.error = "response header too large";
  } else if (std::string refused = RefusedRedirect(result, status); !refused.empty()) {
    response.error = std::move(refused);
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.error = TimeoutText();
  } else {
    response.error = curlError_[0] ? curlError_ : curl_easy_strerror(result);
  }
  return response;
}

// The three limits end in the same curl code. The connection limit is the one that struck when the
// request never got as far as being sent (TLS handshake included); the low-speed one when the
// transfer ended before the whole-transfer limit was up.
std::string HttpTransfer::TimeoutText() const {
  curl_off_t pretransfer = 0;
  curl_easy_getinfo(easy_, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
  if (pretransfer == 0 && desc_.connectTimeoutSeconds < desc_.timeoutSeconds) {
    return fmt::format("connect timeout after {:g} s", desc_.connectTimeoutSeconds);
  }
  curl_off_t total = 0;
  curl_easy_getinfo(easy_, CURLINFO_TOTAL_TIME_T, &total);
  const bool lowSpeedSet = desc_.lowSpeedBytesPerSecond > 0 && desc_.lowSpeedSeconds > 0;
  if (lowSpeedSet && static_cast<double>(total) < desc_.timeoutSeconds * 1e6 * 0.99) {
    return fmt::format("too slow: under {} bytes/s for {} s", desc_.lowSpeedBytesPerSecond,
                       WholeSeconds(desc_.lowSpeedSeconds));
  }
  return fmt::format("timeout after {:g} s", desc_.timeoutSeconds);
}

// Our own cap, or curl's on a single header line, which it reports as running out of memory (or,
// newer, as too large): once the request is out and before its answer's header has ended, that
// is what those codes mean.
bool HttpTransfer::HeaderCutShort(CURLcode result) const {
  if (headerTooLarge_) return true;
  if ((result != CURLE_OUT_OF_MEMORY && static_cast<int>(result) != CURL_TOO_LARGE) || headersDone_) return false;
  long requestBytes = 0;
  curl_easy_getinfo(easy_, CURLINFO_REQUEST_SIZE, &requestBytes);
  return requestBytes > 0;
}

// A redirect to a scheme the request does not follow, said in the game's words (curl's change
// between versions; the address it was checked against is already a plain http or https one, so
// only a redirect can be refused for its scheme); empty for any other failure.
std::string HttpTransfer::RefusedRedirect(CURLcode result, long status) const {
  if (result != CURLE_UNSUPPORTED_PROTOCOL || status < 300 || status > 399) return {};
  const std::string_view followed = desc_.httpsOnly ? "https" : RedirectSchemesFor(url_);
  return fmt::format("redirect refused (HTTP {}): only {} addresses are followed", status,
                     followed == "https" ? "https" : "http and https");
}

}  // namespace engine
