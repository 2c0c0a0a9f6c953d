// The desktop's preferred languages, as SDL reads them from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG on Linux).
#pragma once

#include <string>
#include <vector>

namespace platform {

// Tags such as "zh_CN" or "en", most preferred first; empty when SDL knows none.
std::vector<std::string> PreferredLocales();

}  // namespace platform
