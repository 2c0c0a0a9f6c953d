// The main scene "Main": path templates, the first segment, the ball, the camera, the keepers that
// survive loads, the game controller with its values, and the screens (main_screens.h).
#pragma once

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace quintara::scene {

inline constexpr const char* MAIN = "Main";

// Shared by every plane and bridge of every load, so a tint outlives a scene reload.
struct MainMaterials {
  engine::MaterialPtr plane;
  engine::MaterialPtr bridge;
  engine::MaterialPtr ball;
  engine::MaterialPtr gem;
  engine::MaterialPtr ballOutline;
};
MainMaterials& Materials();

void BuildMainScene(engine::World& world);

// What every scene of the game holds, so that any of them can be the first one opened: the keepers
// that survive loads (a later load's copies remove themselves) and the app's settings and toolbox.
void AddKeepers(engine::World& world);
void AddAppObjects(engine::World& world);

}  // namespace quintara::scene
