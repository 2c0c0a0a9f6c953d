// The folder where the app keeps the player's data (the store file), by the desktop convention.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `$XDG_DATA_HOME/<org>/<app>/`, else `$HOME/.local/share/<org>/<app>/` (an empty org is left out),
// created if missing, always with a trailing slash. Empty, with one error line, when neither
// variable gives an absolute folder or `app` is empty. A folder that cannot be created is still
// returned (and logged): opening a file there then fails with its own clear error.
std::string UserDataFolder(std::string_view org, std::string_view app);

}  // namespace engine
