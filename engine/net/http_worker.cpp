// The HTTP worker thread: curl's multi interface driven in a loop that sleeps in curl_multi_poll.
#include "engine/net/http_worker.h"

#include <curl/curl.h>

#include <chrono>
#include <exception>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/net/http_transfer.h"

namespace engine {
namespace {

// The longest the thread sleeps with nothing to do; curl_multi_wakeup normally ends it sooner,
// this bounds how late a new request, a cancel or the end is seen should a wake-up get lost.
constexpr int IDLE_WAIT_MS = 100;

// curl_global_init is not thread-safe on every build and must run before any other curl call, so
// the first client of the process does it, once; it is never undone because other clients may live.
bool CurlStarted() {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  return started == CURLE_OK;
}

}  // namespace

std::unique_ptr<HttpWorker> HttpWorker::Start() {
  if (!CurlStarted()) {
    log::Error("http: curl could not start; every request will fail");
    return nullptr;
  }
  CURLM* multi = curl_multi_init();
  if (!multi) {
    log::Error("http: curl multi handle unavailable; every request will fail");
    return nullptr;
  }
  try {
    return std::unique_ptr<HttpWorker>(new HttpWorker(multi));
  } catch (const std::exception& e) {
    curl_multi_cleanup(multi);
    log::Error("http: no thread for the transfers ({}); every request will fail", e.what());
    return nullptr;
  }
}

HttpWorker::HttpWorker(CURLM* multi) : multi_(multi), thread_([this] { Run(); }) {}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
  curl_multi_cleanup(multi_);
}

void HttpWorker::Add(std::unique_ptr<HttpTransfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    adding_.push_back(std::move(transfer));
  }
  Wake();
}

void HttpWorker::Cancel(HttpRequestId id) {
  {
    std::lock_guard lock(mutex_);
    cancelling_.push_back(id);
  }
  Wake();
}

void HttpWorker::TakeAnswers(std::vector<HttpAnswer>& answers) {
  std::lock_guard lock(mutex_);
  answers.swap(answers_);
}

void HttpWorker::Discard(std::string body) {
  std::lock_guard lock(mutex_);
  discarding_.push_back(std::move(body));
}

// Thread-safe in curl by design; a failure only delays the thread until IDLE_WAIT_MS is up.
void HttpWorker::Wake() { curl_multi_wakeup(multi_); }

void HttpWorker::Run() {
  std::unordered_map<HttpRequestId, std::unique_ptr<HttpTransfer>> running;
  // Taken over from the client under the lock, then worked through without it.
  std::vector<std::unique_ptr<HttpTransfer>> adding;
  std::vector<HttpRequestId> cancelling;
  std::vector<HttpAnswer> answers;
  std::vector<std::string> discarding;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      adding.swap(adding_);
      cancelling.swap(cancelling_);
      discarding.swap(discarding_);
      for (HttpAnswer& answer : answers) answers_.push_back(std::move(answer));
    }
    answers.clear();
    discarding.clear();
    for (std::unique_ptr<HttpTransfer>& transfer : adding) {
      if (std::string error = transfer->Open(multi_); !error.empty()) {
        answers.push_back({transfer->Id(), {.error = std::move(error)}});
      } else {
        running.emplace(transfer->Id(), std::move(transfer));
      }
    }
    adding.clear();
    for (HttpRequestId id : cancelling) running.erase(id);
    cancelling.clear();

    int stillRunning = 0;
    if (CURLMcode mc = curl_multi_perform(multi_, &stillRunning); mc != CURLM_OK) {
      // curl cannot go on with these transfers: answer them all rather than leave them waiting.
      std::string error = fmt::format("curl stopped: {}", curl_multi_strerror(mc));
      log::Error("http: {}", error);
      for (auto& [id, transfer] : running) answers.push_back({id, {.error = error}});
      running.clear();
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      HttpTransfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      answers.push_back({transfer->Id(), transfer->Finish(message->data.result)});
      running.erase(transfer->Id());
    }
    if (!answers.empty()) continue;  // handed over at the top of the loop, before any wait
    if (curl_multi_poll(multi_, nullptr, 0, IDLE_WAIT_MS, nullptr) != CURLM_OK) {
      std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_WAIT_MS));
    }
  }
  running.clear();  // each transfer leaves the multi handle and closes its connection
}

}  // namespace engine
