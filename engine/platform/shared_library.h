// Libraries that only some runs need (the JVM, libcurl, SDL_mixer), loaded when one is first wanted
// rather than with the game: a run that needs none of them starts without them, and without the
// libraries they bring, whose loading would cost it more than its own start.
#pragma once

#include <string>

namespace engine {

// The library at `path` (a file, or a name the loader looks for), kept for the life of the process;
// null, with `error` saying why, when it cannot be loaded. With `ifLoaded`, only one the process
// holds already.
void* LoadSharedLibrary(const std::string& path, std::string& error, bool ifLoaded = false);

// The library's function `name`; null, with `error` saying so, when it has none.
void* SharedLibraryFunction(void* library, const char* name, std::string& error);

template <class Function>
bool TakeFunction(void* library, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(SharedLibraryFunction(library, name, error));
  return function != nullptr;
}

// Takes one library's functions in turn (`take("name", table.field) && ...`): false, with `error`
// saying which is missing, at the first it lacks, and for every one of a library that could not be
// loaded (null), whose `error` is already said.
class LibraryFunctions {
 public:
  LibraryFunctions(void* library, std::string& error) : library_(library), error_(&error) {}
  template <class Function>
  bool operator()(const char* name, Function& function) const {
    return library_ != nullptr && TakeFunction(library_, name, function, *error_);
  }

 private:
  void* library_;
  std::string* error_;
};

}  // namespace engine
