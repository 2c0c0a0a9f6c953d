// The display check: SDL's video started and stopped on the drivers of the displays named.
#include "platform/sdl/display_check.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace platform {
namespace {

const char* NonEmptyEnv(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

bool HasDisplay() { return NonEmptyEnv("DISPLAY") != nullptr || NonEmptyEnv("WAYLAND_DISPLAY") != nullptr; }

std::string CheckDisplay() {
  std::string drivers, named;
  for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
    if (const char* value = NonEmptyEnv(variable)) {
      drivers += drivers.empty() ? driver : std::string(",") + driver;
      named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
    }
  }
  if (drivers.empty()) return "";
  // A hint of normal priority: SDL_VIDEODRIVER in the environment still wins.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return named + " cannot be reached: " + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return "";
}

}  // namespace platform
