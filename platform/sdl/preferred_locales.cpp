// SDL's preferred-locales query, which needs no initialised subsystem.
#include "platform/sdl/preferred_locales.h"

#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_stdinc.h>

namespace platform {

// Turns SDL's list, ended by an entry with a null language, into self-owned strings in the same
// order.
std::vector<std::string> PreferredLocales() {
  std::vector<std::string> tags;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return tags;
  for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
    tags.push_back(l->country != nullptr ? std::string(l->language) + "_" + l->country : std::string(l->language));
  }
  // One free takes the array and its strings together, hence the copies above.
  SDL_free(locales);
  return tags;
}

}  // namespace platform
