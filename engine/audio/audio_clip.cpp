// Making a clip's samples from its recipe when they are first needed.
#include "engine/audio/audio_clip.h"

#include "engine/core/check.h"

namespace engine {

const std::vector<int16_t>& AudioClip::Samples() const {
  if (recipe) {
    samples = recipe();
    ENGINE_ASSERT(samples.size() == recipeFrames, "a clip's recipe made another length than it said");
    recipe = nullptr;
  }
  return samples;
}

}  // namespace engine
