// The thread that runs every transfer of one HTTP client, so that no frame waits for the network.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"

// Declared as curl.h declares it, so that the client need not include curl.
typedef void CURLM;

namespace engine {

class HttpTransfer;

// A finished request, waiting for the frame to hand it to its callback.
struct HttpAnswer {
  HttpRequestId id = 0;
  HttpResponse response;
};

// Owns a curl multi handle and the thread that drives it; the other members are called from the
// client's thread. Transfers, cancels and answers cross over in short locked swaps, and every call
// wakes the thread at once instead of waiting for its next look.
class HttpWorker {
 public:
  // Null when curl or the thread could not start (logged).
  static std::unique_ptr<HttpWorker> Start();
  // Aborts every transfer (their connections close) and joins the thread; a slow server cannot
  // hold it up, since nothing of curl's multi interface blocks on the network.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Add(std::unique_ptr<HttpTransfer> transfer);
  // Stops the transfer and closes its connection; ids already answered or unknown are ignored.
  void Cancel(HttpRequestId id);
  // Swaps the answers that arrived since the last call into `answers`, which must be empty: no
  // allocation on either side when nothing arrived.
  void TakeAnswers(std::vector<HttpAnswer>& answers);
  // Frees `body` on the worker thread: freeing megabytes takes long enough to show in a frame.
  void Discard(std::string body);

 private:
  explicit HttpWorker(CURLM* multi);
  void Run();
  void Wake();

  CURLM* multi_;
  std::mutex mutex_;  // guards everything below it
  std::vector<std::unique_ptr<HttpTransfer>> adding_;
  std::vector<HttpRequestId> cancelling_;
  std::vector<HttpAnswer> answers_;
  std::vector<std::string> discarding_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once every member it reads is ready
};

}  // namespace engine
