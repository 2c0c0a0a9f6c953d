// Finding the asset folder from the binary's place and the build's.
#include "platform/sdl/asset_folder.h"

#include <SDL2/SDL.h>

#include <array>

namespace platform {

// Tests the folders placed relative to SDL's base path in order and falls back to the build-time
// one, also when SDL gives no base path.
std::filesystem::path FindAssetFolder() {
  std::filesystem::path built = QUINTARA_SOURCE_ASSETS;
  char* base = SDL_GetBasePath();
  if (base == nullptr) return built;
  const std::filesystem::path binary = base;
  SDL_free(base);
  const std::array<std::filesystem::path, 2> installed{binary / "assets",
                                                       binary / ".." / "share" / "quintara" / "assets"};
  for (const std::filesystem::path& folder : installed) {
    // With an error code a failed lookup does not throw; the folder just counts as absent.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder.lexically_normal();
  }
  return built;
}

}  // namespace platform
