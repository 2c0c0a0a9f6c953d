// An HTTP/1.1 server on 127.0.0.1 for tests, plain or over TLS: canned answers, one thread per
// connection.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/test_certificates.h"

namespace engine::testing {

// An answer for a path a test adds.
struct CannedAnswer {
  std::string status = "200 OK";
  std::string body;
  std::string headers;  // extra header lines, each ending in "\r\n"
};

// Routes of an answering server (those a test added come first; anything else is a 404 with an
// empty body; a request that is not a GET, such as a TLS handshake sent to a plain server, gets a
// 400 at once):
//   /games.json      200, a small JSON text
//   /bytes           200, binary bytes with NUL and 0xFF in them
//   /missing         404 with a body
//   /gated           200 "opened", sent only once OpenGate was called
//   /sized/<n>       200, n bytes with a Content-Length
//   /stream/<n>      200, n bytes with no length: the body ends when the connection closes
//   /trickle/<n>     200, n bytes with a Content-Length, one every 100 ms
//   /header/<n>      200 "small body" after one header line of n bytes
//   /headers/<n>     200 "small body" after n bytes of header lines of 1000 bytes each
//   /redirect        302 to /games.json
//   /to-http         302 to http://127.0.0.1:<port>/games.json, spelt out in full
//   /to-https        302 to https://127.0.0.1:<port>/games.json
//   /loop            302 to itself
//   /to-file         302 to file:///etc/hostname
// A silent server accepts connections and then never answers anything, a TLS handshake included.
class LoopbackServer {
 public:
  enum class Mode { Answer, Silent };

  explicit LoopbackServer(Mode mode = Mode::Answer);
  // Speaks HTTPS with the server certificate of `tls` (a client trusts it through tls.caPem).
  LoopbackServer(Mode mode, const TestCertificates& tls);
  // Stops answering, closes every connection and joins its threads.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port><path>", or https for a TLS server.
  std::string Url(std::string_view path) const;
  // Serves `answer` for `path` from now on, in place of any built-in route.
  void AddRoute(std::string path, CannedAnswer answer);
  // Connections accepted so far.
  int Connections() const { return connections_.load(); }
  // Connections the client closed before they were answered.
  int ClosedByClient() const { return closedByClient_.load(); }
  // GET requests received for `path` so far.
  int Requests(std::string_view path) const;
  void OpenGate();

 private:
  class Stream;
  struct TlsContext;

  void Start();
  void Accept();
  void Serve(int client);
  void Route(Stream& client, std::string_view path);
  // Waits until `ready` holds (checked every few milliseconds); false once the client has closed
  // its end or the server is stopping.
  template <class F>
  bool WaitWhileConnected(Stream& client, F ready);

  Mode mode_;
  std::shared_ptr<TlsContext> tls_;  // null: plain HTTP
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> closedByClient_{0};
  std::atomic<bool> gateOpen_{false};
  mutable std::mutex mutex_;
  std::vector<std::thread> threads_;                         // connection threads, under mutex_
  std::map<std::string, CannedAnswer, std::less<>> routes_;  // under mutex_
  std::map<std::string, int, std::less<>> requests_;         // under mutex_
  std::thread acceptor_;
};

}  // namespace engine::testing
