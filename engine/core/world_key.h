// Which world a handle belongs to, checked without touching the world: every world takes an entry
// of a process-wide table while it lives, and the entry's generation changes when it goes, so a
// handle from a destroyed world (or from an earlier world at the same address) resolves to nothing.
#pragma once

#include <cstdint>

namespace engine {

class World;

struct WorldKey {
  uint32_t entry = 0;
  uint32_t generation = 0;  // 0: no world
};

// The world the key names while it lives; null once it has gone.
World* LiveWorld(WorldKey key);

}  // namespace engine
