// A forked child for store tests that need a second process (a second copy of the game, another
// program holding a lock, a user without root's rights, a crash), with a one-byte handshake each
// way.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace engine::store_test {

class ChildProcess {
 public:
  // Runs `work` in the child, which exits with its result without running any of the parent's
  // test code. Checks made in the child print their failures but count only through that result.
  explicit ChildProcess(const std::function<int(ChildProcess&)>& work) {
    if (pipe(toChild_) != 0 || pipe(toParent_) != 0) return;
    pid_ = fork();
    isChild_ = pid_ == 0;
    // Each side keeps only its own ends, so that either side's exit ends the other's Hear.
    CloseEnd(isChild_ ? toChild_[1] : toChild_[0]);
    CloseEnd(isChild_ ? toParent_[0] : toParent_[1]);
    if (isChild_) {
      const int result = work(*this);
      std::fflush(nullptr);  // the child's failure reports, which _exit would drop
      _exit(result);
    }
  }
  // Closing the pipes first lets a child waiting in Hear go on when a failed check ended the test early.
  ~ChildProcess() {
    for (int* fd : {&toChild_[0], &toChild_[1], &toParent_[0], &toParent_[1]}) CloseEnd(*fd);
    Wait();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // One byte to the other side / waiting for one from it (false when that side has gone).
  void Tell() {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(isChild_ ? toParent_[1] : toChild_[1], &byte, 1);
  }
  bool Hear() {
    char byte = 0;
    return read(isChild_ ? toChild_[0] : toParent_[0], &byte, 1) == 1;
  }
  // The child's exit code once it has ended (-1 when it did not exit normally or never ran).
  int Wait() {
    if (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      pid_ = -1;
    }
    return exitCode_;
  }
  // The signal that ended the child, once it has ended (0 when it exited or never ran).
  int EndingSignal() {
    Wait();
    return endingSignal_;
  }

 private:
  static void CloseEnd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  int toChild_[2] = {-1, -1};
  int toParent_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool isChild_ = false;
  int exitCode_ = -1;
  int endingSignal_ = 0;
};

}  // namespace engine::store_test
