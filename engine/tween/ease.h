// Easing curves: how a tween's progress in time maps to progress in value.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,  // the default: quick start, soft landing
  InOutCirc,
  OutBack,  // overshoots a little past the end, then settles
};

// t in 0..1 (clamped); 0 gives 0 and 1 gives 1 for every ease.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
