// The development keys' switch, one per world.
#include "game/core/development_keys.h"

namespace quintara {
namespace {

struct DevelopmentKeysSwitch final : engine::WorldExtension {
  explicit DevelopmentKeysSwitch(engine::World& /*world*/) {}
  bool on = false;
};

}  // namespace

void SetDevelopmentKeys(engine::World& world, bool on) { world.Extension<DevelopmentKeysSwitch>().on = on; }

bool DevelopmentKeysOn(const engine::World& world) {
  const DevelopmentKeysSwitch* keys = world.FindExtension<DevelopmentKeysSwitch>();
  return keys != nullptr && keys->on;
}

}  // namespace quintara
