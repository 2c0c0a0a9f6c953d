// The arc tangent that the game's state is worked out with: the same bits on every processor.
// The C library's atan2f is not: each processor's build of it rounds its sums its own way (arm64's
// fuses multiply-adds), so a ball's spin read back as angles drifted an ulp apart between a
// desktop and a phone. This one is plain float arithmetic, compiled with the project's flags.
#pragma once

namespace engine {

// atan2(y, x) in radians, in [-pi, pi], with the C library's answers at zeros, infinities and
// NaNs; its bits are those of glibc's atan2f on x86-64.
float Atan2(float y, float x);

}  // namespace engine
