// Keeps EGL and Mesa's EGL and GL drivers loaded until the process ends, in every executable of the
// AddressSanitizer build (the game and the test binaries).
//
// SDL unloads EGL when its video quits, and Mesa then unloads its driver: memory the driver keeps
// in its globals (shader caches, driver options) becomes unreachable and LeakSanitizer reports it
// at exit as a leak, with stacks it can no longer name, so no suppression by library can match
// them. Loaded once more with RTLD_NODELETE, the modules stay mapped, their globals stay roots,
// and the real leaks of our code still show. Every Mesa driver is one file under many names, so
// pinning the software one pins them all. The EGL front that SDL loads is pinned too: once it is
// unloaded, the thread-local block it leaves behind makes LeakSanitizer's scan of the threads crash.
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool PINNED = [] {
  for (const char* library :
       {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(library, RTLD_NOW | RTLD_NODELETE);  // absent on another system: nothing to pin
  }
  return true;
}();

}  // namespace
