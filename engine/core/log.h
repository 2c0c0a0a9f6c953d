// Logging for engine and game: two levels (info, error) on spdlog, and a capture for tests.
#pragma once

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

namespace log {

void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Outside text (a message from another program, a value read from a file) as a log line quotes it:
// whole when short, else its first `maxBytes` (never cutting a UTF-8 character) and its size.
inline constexpr size_t OUTSIDE_TEXT_PREFIX = 160;
std::string Prefix(std::string_view text, size_t maxBytes = OUTSIDE_TEXT_PREFIX);

// Sends the log to a file as well as to stderr (empty path: stderr only). A file that cannot be
// opened is one error line and false; the log then goes to stderr only.
bool SetFile(const std::string& path);
// Info lines are dropped when quiet (long simulated runs); errors always pass.
void SetQuiet(bool quiet);
// Number of error lines written since start; a long run checks it stayed at zero.
int ErrorCount();

}  // namespace log

// Records every line logged while it lives, exactly as written (UTF-8 kept), for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  // Lines that start with `text`, of any level or errors only: a checked line ends with the file
  // and line that wrote it.
  int CountStartingWith(std::string_view text) const;
  int CountErrorsStartingWith(std::string_view text) const;
  // Lines that hold `text` anywhere.
  int CountHolding(std::string_view text) const;
  int ErrorCount() const;
  void Clear();

  void Record(LogLevel level, std::string_view text);

 private:
  template <class F>
  int CountIf(F matches) const;

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace engine
