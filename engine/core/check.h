// Two kinds of failure. ENGINE_ASSERT guards our own invariants (slots agree with ids, list walks,
// update indices): a broken one is a bug, stopped at once in debug builds and compiled out in
// release. ENGINE_CHECK_OR_RETURN guards against misuse and bad input at run time: one error line
// that says what and where, then the caller returns its safe default.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace engine::detail {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, message, condition);
  std::abort();
}

// The file's name without its folders keeps log lines short and the same on every machine.
constexpr std::string_view BaseName(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)0)
#else
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif

// ENGINE_CHECK_OR_RETURN(cond, value, "format", args...): when `cond` fails, logs the formatted
// line stamped with file and line, and returns `value` (leave it empty in a void function).
#define ENGINE_CHECK_OR_RETURN(condition, value, ...)                                                                 \
  do {                                                                                                                \
    if (!(condition)) [[unlikely]] {                                                                                  \
      ::engine::log::Error("{} ({}:{})", ::fmt::format(__VA_ARGS__), ::engine::detail::BaseName(__FILE__), __LINE__); \
      return value;                                                                                                   \
    }                                                                                                                 \
  } while (false)
