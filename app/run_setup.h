// What every kind of run shares: the world's description from the options, and the first scene.
#pragma once

#include "app/command_line.h"
#include "engine/core/world.h"

namespace quintara::app {

// The seed actually used (a zero seed is drawn from the clock) and the store in the data folder.
engine::WorldDesc MakeWorldDesc(Options& options, float fixedStep);
// Registers the game's scenes and opens the first one; false (logged) when it is unknown.
bool OpenFirstScene(engine::World& world, const Options& options);

}  // namespace quintara::app
