// A sound as the engine holds it: mono 16-bit samples at a sample rate, made in code. A clip made
// from a recipe knows its length at once and makes its samples only when they are first asked
// for, so a run that plays nothing it can hear (headless, or with no audio device) makes none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  // Mono. Empty while a recipe has yet to make them: read them through Samples().
  mutable std::vector<int16_t> samples;
  // A clip still to be made: the samples it will make (exactly that many) and how.
  size_t recipeFrames = 0;
  mutable std::function<std::vector<int16_t>()> recipe;

  // The samples, made from the recipe now if they were not yet; main thread only.
  const std::vector<int16_t>& Samples() const;
  size_t Frames() const { return recipe ? recipeFrames : samples.size(); }
  bool Made() const { return !recipe; }
  // Seconds; 0 for a clip with no samples or no rate.
  float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

}  // namespace engine
