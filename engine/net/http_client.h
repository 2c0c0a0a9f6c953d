// HTTP(S) GET on libcurl's multi interface: transfers run on a worker thread, Poll hands their answers to the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Identifies one request for Cancel; ids are never reused within a client, 0 is never an id.
using HttpRequestId = uint64_t;

// Servers' certificates are always checked; `caFile` only says against which authorities.
struct HttpRequestDesc {
  double timeoutSeconds = 10;                 // the whole transfer, connection included
  double connectTimeoutSeconds = 5;           // reaching the server, TLS handshake included
  size_t maxBytes = size_t{4} * 1024 * 1024;  // a longer body is aborted, so a bad server cannot fill memory
  // A transfer that moves fewer than `lowSpeedBytesPerSecond` for `lowSpeedSeconds` in a row is
  // aborted long before the whole-transfer limit: a server that trickles frees its slot early.
  // 0 in either turns the check off; curl counts the seconds whole, so they are rounded up.
  long lowSpeedBytesPerSecond = 0;
  double lowSpeedSeconds = 0;
  bool httpsOnly = false;  // an http:// address is refused before it is sent (redirects of https stay on https anyway)
  std::string caFile;      // PEM file of the trusted certificate authorities; empty: the system's own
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

// URLs come from downloaded catalogues: a log line shows them with control bytes masked.
std::string PrintableUrl(std::string_view url);

class HttpWorker;
struct HttpAnswer;

// Owned by whoever downloads; main thread only. `done` runs inside Poll, exactly once per request
// unless the request was cancelled first; it may make and cancel requests, even destroy the client.
// The network (connections, TLS handshakes, bodies) is the worker thread's: no call here waits for it.
// Bad input (an empty or malformed URL, a scheme other than http or https) is logged once and
// answered with an error on the next Poll; nothing throws.
class HttpClient {
 public:
  using DoneCallback = std::function<void(const HttpResponse&)>;

  HttpClient();
  // Cancels whatever is in flight: no callback runs, nothing is logged, connections close at once.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET at once on the worker thread; `done` never runs inside Get. Redirects are
  // followed, at most 5, as RedirectSchemesFor allows.
  HttpRequestId Get(std::string url, const HttpRequestDesc& desc, DoneCallback done);
  // Once per frame: calls `done` for the requests answered since the last Poll. Allocates nothing
  // when none was. Answers to requests made from a callback come in a later Poll.
  void Poll();
  // `done` of this request will not run. Unknown or already answered ids are ignored.
  void Cancel(HttpRequestId id);
  // Requests whose `done` has not run yet.
  size_t Pending() const { return requests_.size(); }

 private:
  struct Request {
    std::string url;
    DoneCallback done;
  };

  // Hands each answer whose request is still wanted to its callback; false once a callback
  // destroyed the client, which must then not be touched.
  bool Deliver(std::vector<HttpAnswer>& answers, bool fromNetwork);

  std::unique_ptr<HttpWorker> worker_;                   // null when curl could not start: every request is rejected
  std::unordered_map<HttpRequestId, Request> requests_;  // a cancelled request leaves at once
  std::vector<HttpAnswer> rejected_;                     // answered with their error in the next Poll, in order
  std::vector<HttpAnswer> answering_;                    // Poll's lists, kept for their capacity
  std::vector<HttpAnswer> arrived_;
  HttpRequestId nextId_ = 1;
  bool polling_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once destroyed, for Poll to see
};

}  // namespace engine
