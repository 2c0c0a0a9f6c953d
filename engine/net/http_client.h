// HTTP(S) GET on libcurl's multi interface: requests advance a little every frame in Poll, never blocking it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Declared as curl.h declares it, so that users of the client need not include curl.
typedef void CURLM;

namespace engine {

// Identifies one request for Cancel; ids are never reused within a client, 0 is never an id.
using HttpRequestId = uint64_t;

struct HttpRequestDesc {
  double timeoutSeconds = 10;                 // the whole transfer, connection included
  double connectTimeoutSeconds = 5;           // reaching the server, TLS handshake included
  size_t maxBytes = size_t{4} * 1024 * 1024;  // a longer body is aborted, so a bad server cannot fill memory
  bool verifyTls = true;                      // only tests against a local server may turn this off
};

struct HttpResponse {
  int status = 0;     // the last HTTP status received; 0 when no response came
  std::string body;   // raw bytes, kept for non-2xx answers too
  std::string error;  // empty on success; otherwise what went wrong, in words

  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  std::string_view Text() const { return body; }
};

// The schemes, as curl lists them, that redirects of a request for `url` may go to: an https
// request never drops to plain http mid-way; an http one may go on to http or https. Anything
// else gets https alone (such URLs are refused before they are sent).
const char* RedirectSchemesFor(std::string_view url);

// Owned by whoever downloads; main thread only. `done` runs inside Poll, exactly once per request
// unless the request was cancelled first; it may make and cancel requests, even destroy the client.
// Bad input (an empty or malformed URL, a scheme other than http or https) is logged once and
// answered with an error on the next Poll; nothing throws.
class HttpClient {
 public:
  using DoneCallback = std::function<void(const HttpResponse&)>;

  HttpClient();
  // Cancels whatever is in flight: no callback runs, nothing is logged.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET; nothing is sent until the next Poll and `done` never runs inside Get. Redirects
  // are followed, at most 5, as RedirectSchemesFor allows.
  HttpRequestId Get(std::string url, HttpRequestDesc desc, DoneCallback done);
  // Once per frame: moves every transfer on as far as it can go without waiting, then calls `done`
  // for the ones that finished. Requests made from a callback start in the next Poll.
  void Poll();
  // `done` of this request will not run. Unknown or already answered ids are ignored.
  void Cancel(HttpRequestId id);
  // Requests whose `done` has not run yet.
  size_t Pending() const { return transfers_.size(); }

 private:
  struct Transfer;

  CURLM* multi_ = nullptr;  // null when curl could not start: every request is then rejected
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<HttpRequestId> rejected_;  // answered with their error in the next Poll, in order
  std::vector<HttpRequestId> ready_;     // Poll's list of requests to answer, kept for its capacity
  HttpRequestId nextId_ = 1;
  bool polling_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once destroyed, for Poll to see
};

}  // namespace engine
