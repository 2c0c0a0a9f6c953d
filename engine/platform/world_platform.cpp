// The platform services as a world extension.
#include "engine/platform/world_platform.h"

namespace engine {

void SetPlatformServices(World& world, const PlatformServices& services) {
  world.Extension<PlatformState>().Install(services);
}

const PlatformServices& Platform(World& world) { return world.Extension<PlatformState>().Services(); }

}  // namespace engine
