// Where the game's own files (its vector pictures) are at run time.
#pragma once

#include <filesystem>

namespace platform {

// The first of: `assets/` beside the running binary (an installed or copied game),
// `../share/quintara/assets/` from it (an installed tree), and the source tree's `assets/`
// known at build time (runs, tests and benchmarks from the build tree). The last one is given
// when none exists, so that what is missing is named where it is used.
std::filesystem::path FindAssetFolder();

}  // namespace platform
