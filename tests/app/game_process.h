// The built game started as a process of its own, in a folder of the test's, with its output in
// files there: for what only a whole process shows (exit codes, signals, what is written where).
#pragma once

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/emulation.h"
#include "tests/support/store_test_folder.h"

extern char** environ;

namespace quintara::app::test {

class GameProcess {
 public:
  using Seconds = std::chrono::duration<double>;

  // Starts QUINTARA_BINARY (under the emulator, in a cross build) with `args` in the folder `cwd`; `env` adds to (or
  // replaces in) the test's own environment. Output goes to stdout.txt and stderr.txt there.
  GameProcess(const std::vector<std::string>& args, const std::string& cwd,
              const std::map<std::string, std::string>& env)
      : out_(cwd + "/stdout.txt"), err_(cwd + "/stderr.txt") {
    std::vector<std::string> argStrings{QUINTARA_BINARY};
    if (testing_support::EMULATOR != nullptr) argStrings.insert(argStrings.begin(), testing_support::EMULATOR);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      if (!env.contains(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
    }
    for (const auto& [key, value] : env) envStrings.push_back(fmt::format("{}={}", key, value));
    std::vector<char*> argv, envp;
    for (std::string& s : argStrings) argv.push_back(s.data());
    for (std::string& s : envStrings) envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    // Emptied here, not in the child, so no wait reads what an earlier process left.
    const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(cwd.c_str()) != 0 || out < 0 || err < 0) _exit(127);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    close(out);
    close(err);
  }
  ~GameProcess() {
    if (running_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int signal) const { kill(pid_, signal); }

  // True once `text` shows in the error output (the log), false after `timeout`.
  bool WaitForLog(const std::string& text, Seconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Err().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // The exit code; -N when ended by signal N; -1000 when still running after `timeout` (then killed).
  int Wait(Seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1000;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    running_ = false;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  std::string Out() const { return engine::store_test::ReadBytes(out_); }
  std::string Err() const { return engine::store_test::ReadBytes(err_); }

 private:
  std::string out_, err_;
  pid_t pid_ = -1;
  bool running_ = true;
};

// The game's processes in a folder of the test's own: their data folder ("xdg", as XDG_DATA_HOME),
// temporary folder ("tmp") and working folder ("run") are in it, and it goes with the test.
class GameFolderTest : public ::testing::Test {
 protected:
  GameFolderTest() {
    std::filesystem::create_directories(folder_.Path("tmp"));
    std::filesystem::create_directories(folder_.Path("run"));
  }

  // Starts the game in "run". `env` adds to the environment, which by default names no display,
  // as on a fresh machine: a windowed run plays offscreen by itself.
  GameProcess Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) const {
    std::map<std::string, std::string> full = {{"XDG_DATA_HOME", folder_.Path("xdg")},
                                               {"TMPDIR", folder_.Path("tmp")},
                                               {"DISPLAY", ""},
                                               {"WAYLAND_DISPLAY", ""}};
    for (const auto& [key, value] : env) full[key] = value;
    if (std::find(args.begin(), args.end(), "--headless") == args.end()) {
      // The GL driver's own leaks are not what these tests look at; headless runs keep the check.
      const char* asan = std::getenv("ASAN_OPTIONS");
      full["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    }
    return GameProcess(args, folder_.Path("run"), full);
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  engine::store_test::StoreTestFolder folder_;
};

}  // namespace quintara::app::test
