// Calls that must not end the frame: one that throws is logged at error level with what it was,
// and the caller goes on.
#pragma once

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace engine {

template <class F>
void Guard(const char* what, F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    log::Error("{} failed: {}", what, e.what());
  } catch (...) {
    log::Error("{} failed: unknown exception", what);
  }
}

}  // namespace engine
