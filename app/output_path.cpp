// Checks of the files a run writes besides its store.
#include "app/output_path.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quintara::app {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps next to a database: the database itself and its journals.
constexpr std::array<const char*, 4> STORE_FILE_SUFFIXES = {"", "-wal", "-shm", "-journal"};

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code errorA, errorB;
  const fs::path canonicalA = fs::weakly_canonical(a, errorA);
  const fs::path canonicalB = fs::weakly_canonical(b, errorB);
  if (!errorA && !errorB && canonicalA == canonicalB) return true;
  // Hard links share no name; only the file system can tell they are one file.
  return fs::equivalent(a, b, errorA);
}

}  // namespace

std::string CheckOutputPath(const std::string& path, const std::vector<std::string>& storePaths) {
  const fs::path file = fs::absolute(path);
  for (const std::string& store : storePaths) {
    if (store.empty()) continue;
    for (const char* suffix : STORE_FILE_SUFFIXES) {
      if (SameFile(file, store + suffix))
        return fmt::format("'{}' would overwrite the player's save ({}{}): choose another file", path, store, suffix);
    }
  }
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::is_directory(status)) return fmt::format("cannot write '{}': it is a folder", path);
  // A pipe with no reader would hold the start for ever, a device would take the output elsewhere.
  if (fs::exists(status) && !fs::is_regular_file(status))
    return fmt::format("cannot write '{}': it is not a regular file", path);
  if (fs::exists(status)) {
    // Opened for appending, so checking never truncates the file; never waiting, whatever it is.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fmt::format("cannot write '{}': {}", path, std::strerror(errno));
    close(fd);
    return {};
  }
  const fs::path folder = file.parent_path();
  if (!fs::exists(folder, error))
    return fmt::format("cannot write '{}': the folder '{}' does not exist", path, folder.string());
  if (!fs::is_directory(folder, error))
    return fmt::format("cannot write '{}': '{}' is not a folder", path, folder.string());
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return fmt::format("cannot write '{}': {} in '{}'", path, std::strerror(errno), folder.string());
  return {};
}

}  // namespace quintara::app
