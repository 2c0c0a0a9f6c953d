// Loading libraries at run time through the dynamic loader.
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

void* LoadSharedLibrary(const std::string& path, std::string& error, bool ifLoaded) {
  // RTLD_NOW binds the library's functions here, so a missing symbol fails the load rather than a
  // later call.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | (ifLoaded ? RTLD_NOLOAD : 0));
  if (library == nullptr) {
    const char* why = dlerror();
    // dlerror may return null, which a string cannot be assigned from.
    error = why != nullptr ? why : path + ": cannot be loaded";
  }
  return library;
}

void* SharedLibraryFunction(void* library, const char* name, std::string& error) {
  // With glibc a null handle means RTLD_DEFAULT, so dlsym would search the whole process instead
  // of failing.
  void* function = library != nullptr ? dlsym(library, name) : nullptr;
  if (function == nullptr) error = std::string("no function ") + name + " in the library";
  return function;
}

}  // namespace engine
