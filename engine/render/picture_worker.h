// The thread that decodes a world's downloaded pictures, so that no frame pays for a decode (a
// picture of 1024 x 1024 takes over 10 ms).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/picture_decoder.h"

namespace engine {

using PictureLoadId = uint64_t;

struct DecodeJob {
  PictureLoadId id = 0;
  std::string bytes;
  PictureFormat format = PictureFormat::Png;
};

struct DecodeResult {
  PictureLoadId id = 0;
  DecodedPicture pixels;
  std::string error;  // empty when the pixels are there
};

// Jobs are decoded one at a time, in order, by `decoder`, which must outlive the worker; jobs and
// results cross over in short locked swaps. The frame side's calls are made from one thread.
class PictureWorker {
 public:
  explicit PictureWorker(PictureDecoder& decoder);
  // Joins the thread after the job under way; the ones still queued are dropped.
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  void Add(DecodeJob job);
  // Swaps the results finished since the last call into `results`, which must be empty.
  void TakeResults(std::vector<DecodeResult>& results);

 private:
  void Run();

  PictureDecoder& decoder_;
  std::mutex mutex_;  // guards everything below it
  std::condition_variable wake_;
  std::vector<DecodeJob> jobs_;
  std::vector<DecodeResult> results_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once every member it reads is ready
};

}  // namespace engine
