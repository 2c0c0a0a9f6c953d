// A fingerprint of what the game is in a frame (time, ball, path with its bridges, score, gems),
// so two runs, two builds or two processors can be compared frame by frame: equal fingerprints
// mean the same floats to the bit.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace quintara {

// Over the world's time and, when "Main" is loaded, the ball, every live segment with its planes
// and bridges, the score and the gems. Nothing is read that a renderer or the log could change.
std::uint64_t StateHash(engine::World& world);

}  // namespace quintara
