// Logging on spdlog: stderr (and optionally a file), plus any live captures.
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// The mutex guards the logger pointer and the capture list; the two atomics are read and written
// without it.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::vector<LogCapture*> captures;
  std::atomic<bool> quiet{false};
  std::atomic<int> errors{0};

  LogState() {
    logger = std::make_shared<spdlog::logger>("quintara", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::err);
  }
};

// Built on the first call, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace log {

// Captures record every line, even an Info line that quiet then keeps from the logger. The state's
// mutex is held while each capture takes its own, so code holding a capture's mutex must not log.
void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (level == LogLevel::Error) state.errors.fetch_add(1, std::memory_order_relaxed);
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->Record(level, text);
  if (level == LogLevel::Info && state.quiet.load(std::memory_order_relaxed)) return;
  // The text goes in as an argument, so braces in it are not read as format fields.
  state.logger->log(level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, "{}", text);
}

// An empty path goes back to stderr alone. An existing file is truncated. If the file can't be
// opened, the new logger still has its stderr sink and the result is false.
bool SetFile(const std::string& path) {
  LogState& state = State();
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_sink_mt>()};
  std::string error;
  try {
    if (!path.empty()) sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
  } catch (const spdlog::spdlog_ex& e) {
    error = e.what();
  }
  {
    // This scope frees the mutex before the error is logged below: Write locks it too, and a
    // std::mutex is not recursive.
    std::lock_guard lock(state.mutex);
    state.logger = std::make_shared<spdlog::logger>("quintara", sinks.begin(), sinks.end());
    state.logger->set_pattern("[%l] %v");
    state.logger->flush_on(spdlog::level::info);
  }
  if (!error.empty()) Error("log: {}; logging to stderr only", error);
  return error.empty();
}

// The limit covers the kept text, not the suffix. With "aé" (3 bytes) and maxBytes 2, text[2] is a
// continuation byte, so cut drops to 1 and the result is "a… (3 bytes)".
std::string Prefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  size_t cut = maxBytes;
  // Back to the first byte of a character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}… ({} bytes)", text.substr(0, cut), text.size());
}

void SetQuiet(bool quiet) { State().quiet = quiet; }

int ErrorCount() { return State().errors.load(); }

}  // namespace log

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

// Waits for any Write in progress, so none records into a capture that is gone.
LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
}

void LogCapture::Record(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// `matches` runs under the capture's mutex, so it must not call back into the capture.
template <class F>
int LogCapture::CountIf(F matches) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), matches));
}

// Matches a whole line; CountHolding finds text inside one.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  return CountIf([&](const Line& l) { return l.text == text; });
}

int LogCapture::CountStartingWith(std::string_view text) const {
  return CountIf([&](const Line& l) { return l.text.starts_with(text); });
}

int LogCapture::CountErrorsStartingWith(std::string_view text) const {
  return CountIf([&](const Line& l) { return l.level == LogLevel::Error && l.text.starts_with(text); });
}

int LogCapture::CountHolding(std::string_view text) const {
  return CountIf([&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::ErrorCount() const {
  return CountIf([](const Line& l) { return l.level == LogLevel::Error; });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
