// The HTTP client's share of a frame: Poll with transfers in flight, and starting a request.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "bench/support/allocations.h"
#include "engine/net/http_client.h"
#include "tests/support/loopback_server.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using engine::testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Between two Polls, as between two frames of a fast display: answers pile up meanwhile.
constexpr auto FRAME = std::chrono::milliseconds(2);
// Below the client's default limit of 4 MiB, so every body arrives whole.
constexpr const char* LARGE_BODY = "/sized/4000000";

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Polls until `until` holds, for the set-up of a case.
template <class F>
void PollUntil(HttpClient& client, F until) {
  while (!until()) {
    client.Poll();
    std::this_thread::sleep_for(FRAME);
  }
}

// The time of each Poll alone, with its worst case and the main thread's allocations.
class PollMeter {
 public:
  explicit PollMeter(benchmark::State& state) : state_(state) {}
  ~PollMeter() {
    state_.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations_), benchmark::Counter::kAvgIterations);
    state_.counters["worst_us"] = worst_ * 1e6;
  }
  PollMeter(const PollMeter&) = delete;
  PollMeter& operator=(const PollMeter&) = delete;

  void Poll(HttpClient& client) {
    long allocationsBefore = bench::ThreadAllocations();
    Clock::time_point start = Clock::now();
    client.Poll();
    double seconds = Seconds(Clock::now() - start);
    allocations_ += bench::ThreadAllocations() - allocationsBefore;
    worst_ = std::max(worst_, seconds);
    state_.SetIterationTime(seconds);
  }

 private:
  benchmark::State& state_;
  long allocations_ = 0;
  double worst_ = 0;
};

// N large bodies always in flight: each answer asks again from its callback, as a screen fetching
// pictures would. The frame pays for the answers handed to it and the requests started again.
void BM_PollWithLargeBodiesInFlight(benchmark::State& state) {
  LoopbackServer server;
  HttpClient client;
  const std::string url = server.Url(LARGE_BODY);
  long answers = 0, failures = 0;
  HttpClient::DoneCallback again = [&](const HttpResponse& response) {
    ++answers;
    if (!response.Ok() || response.body.size() != 4000000) ++failures;
    client.Get(url, {}, again);
  };
  const auto inFlight = static_cast<int>(state.range(0));
  for (int i = 0; i < inFlight; ++i) client.Get(url, {}, again);
  PollUntil(client, [&] { return server.Connections() >= inFlight; });
  answers = 0;
  {
    PollMeter meter(state);
    for (auto _ : state) {
      std::this_thread::sleep_for(FRAME);
      meter.Poll(client);
    }
  }
  state.counters["answers/frame"] =
      benchmark::Counter(static_cast<double>(answers), benchmark::Counter::kAvgIterations);
  state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_PollWithLargeBodiesInFlight)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// N requests waiting for a server that has not answered yet: the frame's steady cost, which
// must allocate nothing.
void BM_PollWhileNothingFinishes(benchmark::State& state) {
  LoopbackServer server;
  HttpClient client;
  const auto inFlight = static_cast<int>(state.range(0));
  for (int i = 0; i < inFlight; ++i) client.Get(server.Url("/gated"), {}, [](const HttpResponse&) {});
  PollUntil(client, [&] { return server.Connections() >= inFlight; });
  {
    PollMeter meter(state);
    for (auto _ : state) meter.Poll(client);
  }
  server.OpenGate();
}
BENCHMARK(BM_PollWhileNothingFinishes)->Arg(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A fresh client's first https request, polled to its answer: loading the certificate store and
// the handshake (which the plain loopback server refuses) happen on the worker, so the frames in
// between pay only for Poll. Each iteration is one client; its time is the sum of its Polls.
void BM_PollThroughAFirstTlsHandshake(benchmark::State& state) {
  LoopbackServer server;
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/games.json";
  long frames = 0, failures = 0;
  double worst = 0;
  for (auto _ : state) {
    HttpClient client;
    bool answered = false;
    client.Get(url, {}, [&](const HttpResponse& response) {
      answered = true;
      if (response.Ok()) ++failures;  // a plain server cannot complete a handshake
    });
    double seconds = 0;
    while (!answered) {
      std::this_thread::sleep_for(FRAME);
      Clock::time_point start = Clock::now();
      client.Poll();
      double poll = Seconds(Clock::now() - start);
      seconds += poll;
      worst = std::max(worst, poll);
      ++frames;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["worst_us"] = worst * 1e6;
  state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_PollThroughAFirstTlsHandshake)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A port bound but not listening: every connection to it is refused at once, so requests can be
// started without end and no server thread is left behind for each.
class RefusingPort {
 public:
  RefusingPort() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(socket_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/games.json"; }

 private:
  int socket_;
  int port_ = 0;
};

// Get alone is timed; the request is cancelled out of the timing so that none piles up.
void BM_StartRequest(benchmark::State& state) {
  RefusingPort port;
  HttpClient client;
  const std::string url = port.Url();
  long allocations = 0;
  for (auto _ : state) {
    long allocationsBefore = bench::ThreadAllocations();
    Clock::time_point start = Clock::now();
    engine::HttpRequestId id = client.Get(url, {}, [](const HttpResponse&) {});
    state.SetIterationTime(Seconds(Clock::now() - start));
    allocations += bench::ThreadAllocations() - allocationsBefore;
    client.Cancel(id);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
