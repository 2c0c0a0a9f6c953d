// Keeps Mesa's EGL and software GL driver loaded for the whole test run, for the sanitizer build.
//
// SDL unloads EGL when its video quits, and Mesa then unloads its driver: memory the driver keeps
// in its globals (shader caches, driver options) becomes unreachable and LeakSanitizer reports it
// as our leak, with stacks it can no longer name. Loaded once more with RTLD_NODELETE, the
// modules stay mapped, their globals stay roots, and the real leaks of our code still show.
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool PINNED = [] {
  for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(library, RTLD_NOW | RTLD_NODELETE);  // absent on another system: nothing to pin
  }
  return true;
}();

}  // namespace
