// The entry point of the front-end module (libquintara_window.so) that the executable loads.
#include <type_traits>

#include "app/window_front_end.h"
#include "app/window_run.h"

// NOLINTNEXTLINE(readability-identifier-naming): the name the executable looks up
extern "C" __attribute__((visibility("default"))) int quintara_run_windowed(quintara::app::Options& options) {
  static_assert(std::is_same_v<decltype(&quintara_run_windowed), quintara::app::WindowEntry>);
  return quintara::app::RunWindowed(options);
}
