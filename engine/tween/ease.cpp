// The easing curves.
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Clamps progress to 0..1, then bends it by one closed formula per curve, keeping no state between
// calls.
float EvaluateEase(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
    case Ease::OutBack: {
      constexpr float OVERSHOOT = 1.70158f;
      const float u = t - 1.0f;
      // At t = 0.5, u is -0.5 and the sum is 1 - 0.338 + 0.425 = 1.088, already past the end.
      return 1.0f + (OVERSHOOT + 1.0f) * u * u * u + OVERSHOOT * u * u;
    }
  }
  return t;
}

}  // namespace engine
