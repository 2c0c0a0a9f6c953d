// A world's downloads: one HTTP client made on first use, polled in step 2 of every frame so that
// answers reach components there, and cancelled first as the world ends.
#pragma once

#include "engine/core/world.h"
#include "engine/net/http_client.h"

namespace engine {

HttpClient& Http(World& world);

}  // namespace engine
