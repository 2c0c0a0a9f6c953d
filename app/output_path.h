// Files a run writes besides the store (the log, a screenshot): checked before the run starts, so
// a bad path is one clear message and never costs the player's save.
#pragma once

#include <string>
#include <vector>

namespace quintara::app {

// Empty when `path` can be written; otherwise why not, in words. A path is refused when it names
// a folder, lies in a folder that is missing or not writable, is a file that cannot be opened for
// writing, or is one of the store files in `storePaths` or their journals (SQLite's -wal, -shm and
// -journal files), however it is spelt (relative, through links, another hard link).
std::string CheckOutputPath(const std::string& path, const std::vector<std::string>& storePaths);

}  // namespace quintara::app
