// The phone's services a world's components reach: what the app installed, and the not-available
// answers for whatever it did not, so every member of Platform(world) is set.
#pragma once

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/unavailable_services.h"

namespace engine {

// The back-ends are not owned; they must outlive the world.
void SetPlatformServices(World& world, const PlatformServices& services);
const PlatformServices& Platform(World& world);

class PlatformState final : public WorldExtension {
 public:
  explicit PlatformState(World& /*world*/) : services_(unavailable_.Fill({})) {}

  void Install(const PlatformServices& services) { services_ = unavailable_.Fill(services); }
  const PlatformServices& Services() const { return services_; }

 private:
  UnavailableServices unavailable_;
  PlatformServices services_;
};

}  // namespace engine
