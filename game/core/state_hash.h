// A fingerprint of what the game is in a frame (time, ball, path with its bridges, score, gems),
// so two runs, two builds or two processors can be compared frame by frame: equal fingerprints
// mean the same floats to the bit.
#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace quintara {

// The fingerprint by what it covers, so two runs that part can say where they parted.
struct StateHashParts {
  std::uint64_t time = 0;   // frame count, game time, time scale
  std::uint64_t score = 0;  // the score and the best score
  std::uint64_t gems = 0;
  std::uint64_t ball = 0;   // falls of the run, the ball's place, turn, speed and segment
  std::uint64_t path = 0;   // every live segment with its planes and bridges
  std::uint64_t whole = 0;  // all of these together: StateHash
};

// Over the world's time and, when "Main" is loaded, the ball, every live segment with its planes
// and bridges, the score and the gems. Nothing is read that a renderer or the log could change.
StateHashParts HashStateParts(engine::World& world);
inline std::uint64_t StateHash(engine::World& world) { return HashStateParts(world).whole; }

}  // namespace quintara
