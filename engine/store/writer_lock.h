// One writer per store file: an OS lock on a file beside the store, released by the kernel when the
// holder exits or is killed, so a crashed copy of the game never blocks the next launch.
#pragma once

#include <string>

namespace engine {

class WriterLock {
 public:
  enum class Result {
    Held,           // this process is the one writer
    HeldByAnother,  // another process (another copy of the game) writes to the store
    Unavailable,    // the lock file cannot be opened (read-only folder, …): try again later
  };

  WriterLock() = default;
  ~WriterLock();
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // Takes the lock on `lockPath` (created if missing), waiting up to `waitSeconds` for another
  // holder to let go. `error` tells why on Unavailable. Holding already returns Held.
  Result Acquire(const std::string& lockPath, double waitSeconds, std::string& error);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace engine
