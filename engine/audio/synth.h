// Small synthesiser for the game's clips: oscillators, noise, ADSR envelopes, mixed into int16 mono.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square };

// Rises over attack, falls to the sustain level over decay, holds until the note is let go, then
// fades to silence over release. Times in seconds; sustain 0..1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;

  // Level at `time` seconds after the note began, for a note held for `held` seconds.
  float Level(float time, float held) const;
};

struct Tone {
  float start = 0.0f;  // seconds into the buffer
  float held = 0.1f;   // seconds before the release begins
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // > 0: glides exponentially to it over the held time
  Waveform wave = Waveform::Sine;
  float amplitude = 0.3f;
  Envelope envelope;
};

// Noise through a one-pole low-pass whose cutoff may sweep (a whoosh); cutoff 0 leaves it white.
struct NoiseBurst {
  float start = 0.0f;
  float held = 0.1f;
  float amplitude = 0.3f;
  float cutoffHz = 0.0f;
  float cutoffEndHz = 0.0f;  // > 0: sweeps exponentially to it over the held time
  Envelope envelope;
};

// Float mix buffer that voices are added into, then turned into a clip.
class SynthBuffer {
 public:
  // `loop`: sound that runs past the end wraps to the start, so the clip repeats with no seam.
  SynthBuffer(int sampleRate, float seconds, bool loop = false);

  // Samples a buffer of `seconds` holds at `sampleRate` (0 for an empty one).
  static size_t FrameCount(int sampleRate, float seconds);

  void AddTone(const Tone& tone);
  void AddNoise(const NoiseBurst& noise);
  // Scales by `gain` and saturates softly above 0.8 rather than clipping hard.
  std::vector<int16_t> ToSamples(float gain = 1.0f) const;
  AudioClip ToClip(std::string name, float gain = 1.0f) const;

 private:
  int sampleRate_;
  bool loop_;
  std::vector<float> mix_;
  // Fixed-seed generator so a clip is the same on every run; it draws no game randomness.
  uint32_t noiseState_ = 0x9E3779B9u;
};

// What a clip is made of: the buffer it mixes into and the voices `compose` adds to it.
struct ClipRecipe {
  int sampleRate = 44100;
  float seconds = 0.0f;
  bool loop = false;
  float gain = 1.0f;
  std::function<void(SynthBuffer&)> compose;
};
// A clip that synthesises itself from `recipe` when its samples are first asked for.
AudioClip SynthesisedClip(std::string name, ClipRecipe recipe);

// MIDI note number to frequency in Hz (69 = A4 = 440 Hz).
float NoteFrequency(int midiNote);

}  // namespace engine
