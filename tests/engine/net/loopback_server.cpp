// The loopback test server: POSIX sockets, polled with short waits so that it stops promptly.
#include "tests/engine/net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace engine::testing {
namespace {

// Upper bound, in milliseconds, on how long one poll blocks, so the loops look at stopping_ and
// the gate again at least that often while idle.
constexpr int WAIT_MS = 5;
// Checked before each recv, so a request can end up to one 4096-byte buffer less a byte above it.
constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;

// Sends everything or gives up when the client has gone (no SIGPIPE).
bool SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    // send may take only part of the data, so the loop goes on with the rest.
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Each line in extraHeaders must bring its own CRLF, because the CRLF added after them is the
// blank line that ends the head.
bool SendHead(int socket, std::string_view status, std::string_view extraHeaders) {
  std::string head = "HTTP/1.1 ";
  head += status;
  head += "\r\nConnection: close\r\n";
  head += extraHeaders;
  head += "\r\n";
  return SendAll(socket, head);
}

void SendWhole(int socket, std::string_view status, std::string_view body, std::string_view extraHeaders = {}) {
  std::string headers = "Content-Length: " + std::to_string(body.size()) + "\r\n";
  headers += extraHeaders;
  if (SendHead(socket, status, headers)) SendAll(socket, body);
}

// Streams `count` bytes of filler in large pieces.
void SendFiller(int socket, size_t count) {
  const std::string piece(64 * 1024, 'x');
  while (count > 0) {
    size_t n = std::min(count, piece.size());
    if (!SendAll(socket, std::string_view(piece).substr(0, n))) return;
    count -= n;
  }
}

// `count` bytes of header lines, each at most `lineBytes` long with its CRLF.
std::string FillerHeaders(size_t count, size_t lineBytes) {
  std::string headers;
  for (int line = 0; headers.size() < count; ++line) {
    std::string name = "X-Filler-" + std::to_string(line) + ": ";
    size_t length = std::min(lineBytes, count - headers.size());
    headers += name;
    // The name and CRLF count towards the line: with lineBytes 1000, "X-Filler-0: " is 12 bytes,
    // so 986 x's make exactly 1000. The comparison comes first because the unsigned subtraction
    // would wrap on a short remainder.
    headers.append(length > name.size() + 2 ? length - name.size() - 2 : 1, 'x');
    headers += "\r\n";
  }
  return headers;
}

// The path must start with prefix. "/sized/5000" gives 5000; with no digits, or a number too large
// for size_t, from_chars leaves the value at 0.
size_t NumberAfter(std::string_view path, std::string_view prefix) {
  size_t value = 0;
  std::from_chars(path.data() + prefix.size(), path.data() + path.size(), value);
  return value;
}

}  // namespace

LoopbackServer::LoopbackServer(Mode mode) : mode_(mode) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  socklen_t length = sizeof(address);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here.
    if (listener_ >= 0) close(listener_);
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, once the socket listens and port_ is set.
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  // Joined before the listener is closed and threads_ is walked, so nobody polls a closed
  // descriptor or adds a thread meanwhile. The serving threads never take mutex_, so joining them
  // under the lock cannot deadlock.
  acceptor_.join();
  close(listener_);
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::thread& thread : threads_) thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::OpenGate() { gateOpen_ = true; }

void LoopbackServer::Accept() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, WAIT_MS) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    ++connections_;
    // A client that stops reading must not hold a sending thread past the end of the test.
    timeval sendLimit{2, 0};
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof(sendLimit));
    std::lock_guard<std::mutex> lock(mutex_);
    threads_.emplace_back([this, client] {
      Serve(client);
      close(client);
    });
  }
}

// Returns true once ready() holds, and false if the client closes first or the server is stopping.
// Bytes that arrive meanwhile are read and dropped, since otherwise poll would keep reporting them
// and a close behind them would go unseen.
template <class F>
bool LoopbackServer::WaitWhileConnected(int client, F ready) {
  char drain[4096];
  while (!stopping_ && !ready()) {
    pollfd waiting{client, POLLIN, 0};
    if (poll(&waiting, 1, WAIT_MS) <= 0) continue;
    if (recv(client, drain, sizeof(drain), 0) <= 0) {
      ++closedByClient_;
      return false;
    }
  }
  return !stopping_;
}

void LoopbackServer::Serve(int client) {
  if (mode_ == Mode::Silent) {
    // Never ready, so this ends only when the client leaves or the server stops.
    WaitWhileConnected(client, [] { return false; });
    return;
  }
  std::string request;
  char buffer[4096];
  while (!stopping_ && request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES) {
    // Four bytes settle the method: "POST" stops reading at once, while "GE" waits for more.
    if (request.size() >= 4 && !request.starts_with("GET ")) break;
    pollfd waiting{client, POLLIN, 0};
    if (poll(&waiting, 1, WAIT_MS) <= 0) continue;
    ssize_t got = recv(client, buffer, sizeof(buffer), 0);
    if (got <= 0) {
      ++closedByClient_;
      return;
    }
    request.append(buffer, static_cast<size_t>(got));
  }
  if (!request.starts_with("GET ")) {
    SendWhole(client, "400 Bad Request", "");
    return;
  }
  std::string_view line(request);
  // Cuts out the target: in "GET /bytes HTTP/1.1" the second space is at 10, so 6 characters from
  // index 4 give "/bytes".
  line = line.substr(4, line.find(' ', 4) - 4);
  Route(client, line);
}

void LoopbackServer::Route(int client, std::string_view path) {
  if (path == "/games.json") {
    SendWhole(client, "200 OK", R"({"games":[{"name":"Orbit","picture":"/orbit.png"}]})",
              "Content-Type: application/json\r\n");
  } else if (path == "/bytes") {
    // The length is explicit because the body holds a NUL, where a view made from the bare literal
    // would end.
    SendWhole(client, "200 OK", std::string_view("\x89PNG\0\xff\r\n", 8));
  } else if (path == "/missing") {
    SendWhole(client, "404 Not Found", "no such game list");
  } else if (path == "/gated") {
    if (WaitWhileConnected(client, [this] { return gateOpen_.load(); })) SendWhole(client, "200 OK", "opened");
  } else if (path.starts_with("/sized/")) {
    size_t count = NumberAfter(path, "/sized/");
    if (SendHead(client, "200 OK", "Content-Length: " + std::to_string(count) + "\r\n")) SendFiller(client, count);
  } else if (path.starts_with("/stream/")) {
    // Without a Content-Length, the closing of the connection marks the end of the body.
    if (SendHead(client, "200 OK", "")) SendFiller(client, NumberAfter(path, "/stream/"));
  } else if (path.starts_with("/header/")) {
    // SIZE_MAX sets no line limit, so the filler is one huge header; "/headers/" below spreads it
    // over lines of up to 1000 bytes.
    SendWhole(client, "200 OK", "small body", FillerHeaders(NumberAfter(path, "/header/"), SIZE_MAX));
  } else if (path.starts_with("/headers/")) {
    SendWhole(client, "200 OK", "small body", FillerHeaders(NumberAfter(path, "/headers/"), 1000));
  } else if (path == "/redirect") {
    SendWhole(client, "302 Found", "", "Location: /games.json\r\n");
  } else if (path == "/to-http" || path == "/to-https") {
    // Both targets name this same port, which speaks only plain HTTP.
    const char* scheme = path == "/to-http" ? "http" : "https";
    SendWhole(client, "302 Found", "",
              std::string("Location: ") + scheme + "://127.0.0.1:" + std::to_string(port_) + "/games.json\r\n");
  } else if (path == "/loop") {
    // Redirects to itself without end, so only the client can break off.
    SendWhole(client, "302 Found", "", "Location: /loop\r\n");
  } else if (path == "/to-file") {
    SendWhole(client, "302 Found", "", "Location: file:///etc/hostname\r\n");
  } else {
    SendWhole(client, "404 Not Found", "");
  }
}

}  // namespace engine::testing
