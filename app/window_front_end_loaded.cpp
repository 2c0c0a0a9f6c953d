// The windowed front end loaded from the executable's own folder, wherever it is installed. The
// module's engine and game calls land on the executable's one copy, which exports its symbols.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "app/window_front_end.h"
#include "engine/platform/shared_library.h"

namespace quintara::app {
namespace {

// The folder of the running executable (an emulator's too reports the emulated one).
std::filesystem::path ExecutableFolder(std::string& error) {
  std::error_code failure;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) error = "cannot find the executable's folder: " + failure.message();
  return failure ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int RunWindowFrontEnd(Options& options) {
  std::string error;
  const std::filesystem::path folder = ExecutableFolder(error);
  const std::string path = (folder / WINDOW_MODULE).string();
  WindowEntry entry = nullptr;
  void* module = !folder.empty() ? engine::LoadSharedLibrary(path, error) : nullptr;
  if (module == nullptr || !engine::TakeFunction(module, WINDOW_ENTRY, entry, error)) {
    std::cerr << "quintara: a windowed run cannot start: its front end " << path << " cannot be loaded (" << error
              << ")\n";
    return 1;
  }
  return entry(options);
}

}  // namespace quintara::app
