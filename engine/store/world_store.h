// A world's key-value store: opened on first use at the world's store path, flushed periodically
// at the end of frames, when the app goes to the background or quits, and as the world ends.
#pragma once

#include "engine/core/world.h"
#include "engine/store/key_value_store.h"

namespace engine {

KeyValueStore& Store(World& world);

}  // namespace engine
