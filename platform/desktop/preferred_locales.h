// The desktop's preferred languages, read from the environment as SDL2 reads them on Linux (LANG
// first, then the fallbacks of LANGUAGE), without loading SDL: a headless run needs nothing else
// of it.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Tags such as "zh_CN" or "en", most preferred first; empty when the environment names none.
std::vector<std::string> PreferredLocales();

}  // namespace platform
