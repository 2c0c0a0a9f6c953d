// The writer lock: flock on a lock file of its own, so SQLite's POSIX locks on the store are left
// alone; the lock belongs to the open file, so it goes with the process however the process ends.
#include "engine/store/writer_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace engine {

WriterLock::~WriterLock() { Release(); }

void WriterLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

WriterLock::Result WriterLock::Acquire(const std::string& lockPath, double waitSeconds, std::string& error) {
  if (fd_ >= 0) return Result::Held;
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // An existing lock file in a folder we may not write to still takes a lock.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    if (failure == EINTR) continue;
    if (failure == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    close(fd);
    if (failure == EWOULDBLOCK) return Result::HeldByAnother;
    error = "cannot lock " + lockPath + ": " + std::strerror(failure);
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace engine
