// The loopback test server: POSIX sockets, polled with short waits so that it stops promptly, and
// OpenSSL on the accepted socket for a TLS server.
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <stdexcept>

namespace engine::testing {
namespace {

// The longest a single poll waits, in milliseconds, and so roughly how long an idle loop takes to
// notice `stopping_`.
constexpr int WAIT_MS = 5;
// Ends the reading of a request that never sends its blank line.
constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;

// `count` bytes of header lines, each at most `lineBytes` long with its CRLF.
std::string FillerHeaders(size_t count, size_t lineBytes) {
  std::string headers;
  for (int line = 0; headers.size() < count; ++line) {
    std::string name = "X-Filler-" + std::to_string(line) + ": ";
    size_t length = std::min(lineBytes, count - headers.size());
    headers += name;
    // The name and CRLF count towards the line's length, and at least one 'x' is written, so the
    // total can pass `count` a little. With 2005 and 1000 there are two lines of 1000 bytes, then
    // 5 bytes remain but the shortest line, "X-Filler-2: x" with its CRLF, takes 15: 2015 in all.
    headers.append(length > name.size() + 2 ? length - name.size() - 2 : 1, 'x');
    headers += "\r\n";
  }
  return headers;
}

std::string LengthHeader(size_t bytes) { return "Content-Length: " + std::to_string(bytes) + "\r\n"; }

// The caller has already matched `prefix`. "/sized/12" gives 12; a path with no digits there, or a
// number too large for size_t, leaves 0.
size_t NumberAfter(std::string_view path, std::string_view prefix) {
  size_t value = 0;
  std::from_chars(path.data() + prefix.size(), path.data() + path.size(), value);
  return value;
}

}  // namespace

// The server's side of TLS: one context made from the test's certificate and key.
struct LoopbackServer::TlsContext {
  SSL_CTX* context = nullptr;
  // Also runs when the constructor throws after making this object, since `tls_` is a finished
  // member by then. SSL_CTX_free accepts null.
  ~TlsContext() { SSL_CTX_free(context); }
};

// One accepted connection, plain or TLS, read in short waits so the server stops promptly.
class LoopbackServer::Stream {
 public:
  // Takes over `ssl` (null for a plain connection) but not the socket, which the connection's
  // thread closes after Serve returns. The destructor can therefore still write to it.
  Stream(int socket, SSL* ssl) : socket_(socket), ssl_(ssl) {}
  ~Stream() {
    if (ssl_ == nullptr) return;
    SSL_shutdown(ssl_);  // close_notify, so a body that ends with the connection is not cut short
    SSL_free(ssl_);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Sends everything or gives up when the client has gone (no SIGPIPE: plain sockets send with
  // MSG_NOSIGNAL, and a TLS server ignores the signal, since OpenSSL writes with write()).
  bool Send(std::string_view data) {
    while (!data.empty()) {
      // SSL_write takes its length as an int, so large data goes out in pieces of at most 1 MiB. A
      // plain send may take less than it was offered; the loop goes on from what was really sent.
      const int chunk = static_cast<int>(std::min<size_t>(data.size(), 1 << 20));
      const long sent = ssl_ != nullptr ? SSL_write(ssl_, data.data(), chunk)
                                        : send(socket_, data.data(), static_cast<size_t>(chunk), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
  }
  // Bytes received; 0 once the client closed or failed; -1 when nothing came within a short wait.
  long Receive(char* buffer, size_t size) {
    // OpenSSL may already hold decrypted bytes from an earlier record. The socket would not show
    // as readable for those, so polling first could leave them waiting.
    if (ssl_ == nullptr || SSL_pending(ssl_) == 0) {
      pollfd waiting{socket_, POLLIN, 0};
      if (poll(&waiting, 1, WAIT_MS) <= 0) return -1;
    }
    const int n = static_cast<int>(std::min<size_t>(size, 1 << 20));
    const long got = ssl_ != nullptr ? SSL_read(ssl_, buffer, n) : recv(socket_, buffer, static_cast<size_t>(n), 0);
    return got > 0 ? got : 0;
  }

  // `extraHeaders` must be empty or end in CRLF, since the blank line that closes the head is
  // added right after it. "Connection: close" tells the client that each connection carries one
  // answer.
  bool SendHead(std::string_view status, std::string_view extraHeaders) {
    std::string head = "HTTP/1.1 ";
    head += status;
    head += "\r\nConnection: close\r\n";
    head += extraHeaders;
    head += "\r\n";
    return Send(head);
  }
  void SendWhole(std::string_view status, std::string_view body, std::string_view extraHeaders = {}) {
    std::string headers = LengthHeader(body.size());
    headers += extraHeaders;
    if (SendHead(status, headers)) Send(body);
  }
  // Streams `count` bytes of filler in large pieces.
  void SendFiller(size_t count) {
    // Sent in 64 KiB pieces so a huge body never sits in memory: 150000 bytes go out as 65536,
    // 65536 and 18928.
    const std::string piece(64 * 1024, 'x');
    while (count > 0) {
      size_t n = std::min(count, piece.size());
      if (!Send(std::string_view(piece).substr(0, n))) return;
      count -= n;
    }
  }

 private:
  int socket_;
  SSL* ssl_;
};

LoopbackServer::LoopbackServer(Mode mode) : mode_(mode) { Start(); }

LoopbackServer::LoopbackServer(Mode mode, const TestCertificates& tls)
    : mode_(mode), tls_(std::make_shared<TlsContext>()) {
  // This applies to the whole process, not just to this server's threads.
  signal(SIGPIPE, SIG_IGN);
  tls_->context = SSL_CTX_new(TLS_server_method());
  // The memory BIO reads straight from `pem` without copying it, so the text must stay alive until
  // `read` has returned.
  auto load = [](const std::string& pem, auto read) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    auto* loaded = read(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return loaded;
  };
  X509* certificate = load(tls.serverCertPem, PEM_read_bio_X509);
  EVP_PKEY* key = load(tls.serverKeyPem, PEM_read_bio_PrivateKey);
  const bool ready = tls_->context != nullptr && certificate != nullptr && key != nullptr &&
                     SSL_CTX_use_certificate(tls_->context, certificate) == 1 &&
                     SSL_CTX_use_PrivateKey(tls_->context, key) == 1;
  // The context holds its own references once the two calls above succeed, so these are released
  // on success and failure alike. Both functions accept null.
  X509_free(certificate);
  EVP_PKEY_free(key);
  if (!ready) throw std::runtime_error("loopback server: cannot set up TLS");
  Start();
}

void LoopbackServer::Start() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t length = sizeof(address);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the listener is ready and nothing after it can throw. Clients may connect
  // as soon as the constructor returns, because listen already queues them.
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
  // The flag comes first, since it is what ends Accept's loop. Joining before closing means no
  // poll is still using the descriptor, and no connection thread is added after that, as Accept
  // alone adds them.
  stopping_ = true;
  acceptor_.join();
  close(listener_);
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::thread& thread : threads_) thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::AddRoute(std::string path, CannedAnswer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_.insert_or_assign(std::move(path), std::move(answer));
}

int LoopbackServer::Requests(std::string_view path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The map's transparent comparison allows the lookup without building a string. A path is
  // counted before its answer is sent, so a client holding its answer finds its request included.
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

// The gate stays open: later requests for the gated path are answered without waiting.
void LoopbackServer::OpenGate() { gateOpen_ = true; }

void LoopbackServer::Accept() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // A timeout and a failed poll both lead back to the test of `stopping_`.
    if (poll(&waiting, 1, WAIT_MS) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    // Counted before any TLS handshake, so a client that then refuses the certificate is included.
    ++connections_;
    // A client that stops reading (or, over TLS, stops mid-record) must not hold a thread past the
    // end of the test.
    timeval limit{2, 0};
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    std::lock_guard<std::mutex> lock(mutex_);
    // `client` is captured by value because the loop's variable is gone by the next round.
    threads_.emplace_back([this, client] {
      Serve(client);
      close(client);
    });
  }
}

// Receive's short wait sets the pace, so there is no sleep here. Whatever the client sends
// meanwhile is read and thrown away; only a result of 0, its closing, ends the wait early and is
// counted. If `ready` holds at the start, nothing is read.
template <class F>
bool LoopbackServer::WaitWhileConnected(Stream& client, F ready) {
  char drain[4096];
  while (!stopping_ && !ready()) {
    if (client.Receive(drain, sizeof(drain)) == 0) {
      ++closedByClient_;
      return false;
    }
  }
  return !stopping_;
}

void LoopbackServer::Serve(int client) {
  // Tested before TLS is set up, so even a server with a certificate leaves the handshake
  // unanswered. The condition never holds, which leaves the client's closing or the server's
  // stopping to end the wait.
  if (mode_ == Mode::Silent) {
    Stream silent(client, nullptr);
    WaitWhileConnected(silent, [] { return false; });
    return;
  }
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_->context);
    // SSL_accept blocks, but the timeouts Accept put on the socket limit each of its waits to 2
    // seconds.
    if (ssl == nullptr || SSL_set_fd(ssl, client) != 1 || SSL_accept(ssl) != 1) {
      SSL_free(ssl);  // a client that refused our certificate, or spoke no TLS
      ERR_clear_error();
      return;
    }
  }
  Stream stream(client, ssl);
  std::string request;
  char buffer[4096];
  while (!stopping_ && request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES) {
    // Judged only once four bytes are in, so a "GE" that arrives alone is not rejected. Leaving at
    // once matters for a TLS handshake, which may never contain the blank line the loop waits for.
    if (request.size() >= 4 && !request.starts_with("GET ")) break;
    const long got = stream.Receive(buffer, sizeof(buffer));
    // Nothing came this time; go round again to look at `stopping_`.
    if (got < 0) continue;
    if (got == 0) {
      ++closedByClient_;
      return;
    }
    request.append(buffer, static_cast<size_t>(got));
  }
  if (!request.starts_with("GET ")) {
    stream.SendWhole("400 Bad Request", "");
    return;
  }
  std::string_view line(request);
  // Cuts the path out of the request line: in "GET /games.json HTTP/1.1" the next space is at 15,
  // so 11 characters are taken from 4. The view points into `request`, which outlives the call to
  // Route.
  line = line.substr(4, line.find(' ', 4) - 4);
  {
    // The lock must end with this block, because Route takes the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    ++requests_[std::string(line)];
  }
  Route(stream, line);
}

void LoopbackServer::Route(Stream& client, std::string_view path) {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (auto canned = routes_.find(path); canned != routes_.end()) {
      // Copied so that the lock can be released before sending. A slow client then holds up
      // neither AddRoute nor other connections, and replacing the route meanwhile does not touch
      // this answer.
      const CannedAnswer answer = canned->second;
      lock.unlock();
      client.SendWhole(answer.status, answer.body, answer.headers);
      return;
    }
  }
  if (path == "/games.json") {
    client.SendWhole("200 OK", R"({"games":[{"name":"Orbit","picture":"/orbit.png"}]})",
                     "Content-Type: application/json\r\n");
  } else if (path == "/bytes") {
    // The length is given because the NUL inside would otherwise end the text after four bytes.
    client.SendWhole("200 OK", std::string_view("\x89PNG\0\xff\r\n", 8));
  } else if (path == "/missing") {
    client.SendWhole("404 Not Found", "no such game list");
  } else if (path == "/gated") {
    if (WaitWhileConnected(client, [this] { return gateOpen_.load(); })) client.SendWhole("200 OK", "opened");
  } else if (path.starts_with("/sized/")) {
    size_t count = NumberAfter(path, "/sized/");
    if (client.SendHead("200 OK", LengthHeader(count))) client.SendFiller(count);
  } else if (path.starts_with("/stream/")) {
    // With no Content-Length, the end of the body is the closing of the connection, which follows
    // once Serve returns.
    if (client.SendHead("200 OK", "")) client.SendFiller(NumberAfter(path, "/stream/"));
  } else if (path.starts_with("/trickle/")) {
    const size_t count = NumberAfter(path, "/trickle/");
    if (!client.SendHead("200 OK", LengthHeader(count))) return;
    // Twenty bytes take about two seconds. Both stopping and a failed send are noticed between
    // bytes, so a long trickle ends early.
    for (size_t i = 0; i < count && !stopping_ && client.Send("x"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  } else if (path.starts_with("/header/")) {
    // With no limit on the line length, the first line takes the whole count: 5000 gives a single
    // header line of 5000 bytes, CRLF included.
    client.SendWhole("200 OK", "small body", FillerHeaders(NumberAfter(path, "/header/"), SIZE_MAX));
  } else if (path.starts_with("/headers/")) {
    client.SendWhole("200 OK", "small body", FillerHeaders(NumberAfter(path, "/headers/"), 1000));
  } else if (path == "/redirect") {
    client.SendWhole("302 Found", "", "Location: /games.json\r\n");
  } else if (path == "/to-http" || path == "/to-https") {
    // The scheme follows the path asked for, not the kind of server, and the port is this server's
    // own. A plain server can thus send a client to https on a port that speaks only HTTP, and the
    // other way round.
    const char* scheme = path == "/to-http" ? "http" : "https";
    client.SendWhole("302 Found", "",
                     std::string("Location: ") + scheme + "://127.0.0.1:" + std::to_string(port_) + "/games.json\r\n");
  } else if (path == "/loop") {
    client.SendWhole("302 Found", "", "Location: /loop\r\n");
  } else if (path == "/to-file") {
    client.SendWhole("302 Found", "", "Location: file:///etc/hostname\r\n");
  } else {
    client.SendWhole("404 Not Found", "");
  }
}

}  // namespace engine::testing
