// The picture thread: sleeps until a job comes, decodes it outside the lock, hands the result back.
#include "engine/render/picture_worker.h"

#include <exception>
#include <utility>

namespace engine {

// The frame side queues jobs with Add, and Run on the worker thread swaps the whole queue out,
// decodes it unlocked and posts each result for TakeResults to collect. The mutex covers both
// lists and stopping_. Destruction sets stopping_ and joins, so it blocks while a Decode call is
// still running.
PictureWorker::PictureWorker(PictureDecoder& decoder) : decoder_(decoder), thread_([this] { Run(); }) {}

PictureWorker::~PictureWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PictureWorker::Add(DecodeJob job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void PictureWorker::TakeResults(std::vector<DecodeResult>& results) {
  std::lock_guard lock(mutex_);
  results.swap(results_);
}

void PictureWorker::Run() {
  std::vector<DecodeJob> jobs;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      jobs.swap(jobs_);
    }
    for (DecodeJob& job : jobs) {
      DecodeResult result{.id = job.id};
      // An exception leaving the thread function would end the program, so it becomes this job's
      // error.
      try {
        // An empty error means success to the reader, so a silent failure gets a text.
        if (!decoder_.Decode(BytesOf(job.bytes), job.format, result.pixels, result.error) && result.error.empty()) {
          result.error = "picture does not decode";
        }
      } catch (const std::exception& e) {  // out of memory for the pixels, say
        result.error = std::string("picture does not decode: ") + e.what();
      }
      if (!result.error.empty()) result.pixels = {};
      job.bytes = {};
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      results_.push_back(std::move(result));
    }
    jobs.clear();
  }
}

}  // namespace engine
