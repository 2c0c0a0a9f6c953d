// The SDK's test panel as a scene of its own ("SdkTest", opened with --scene SdkTest): no scene of
// the game leads to it.
#pragma once

#include "engine/core/world.h"

namespace quintara::scene {

inline constexpr const char* SDK_TEST = "SdkTest";

void BuildSdkTestScene(engine::World& world);

}  // namespace quintara::scene
