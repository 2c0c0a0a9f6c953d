// The folder where the app keeps the player's data (the store file), by the desktop convention.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `$XDG_DATA_HOME/<org>/<app>/`, else `$HOME/.local/share/<org>/<app>/` (an empty org is left out),
// always with a trailing slash. Empty, with one error line, when neither variable gives an
// absolute folder or `app` is empty. Only the name: the store makes the folder when it opens its
// file there, so looking the folder up (to keep other files off the save) leaves no trace.
std::string UserDataFolder(std::string_view org, std::string_view app);

}  // namespace engine
