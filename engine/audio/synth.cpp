// Synthesiser: table sine, naive triangle and square, xorshift noise, linear ADSR.
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float TWO_PI = 6.28318530718f;
constexpr int SINE_TABLE_SIZE = 4096;

// A table read with linear interpolation is several times quicker than std::sin and far below
// audible error, which keeps start-up synthesis of every clip within a few milliseconds.
const std::array<float, SINE_TABLE_SIZE + 1>& SineTable() {
  static const std::array<float, SINE_TABLE_SIZE + 1> table = [] {
    std::array<float, SINE_TABLE_SIZE + 1> values{};
    for (int i = 0; i <= SINE_TABLE_SIZE; ++i) {
      values[i] = std::sin(TWO_PI * static_cast<float>(i) / SINE_TABLE_SIZE);
    }
    return values;
  }();
  return table;
}

float Fraction(float phase) { return phase - std::floor(phase); }

float SoftSaturate(float x) {
  constexpr float KNEE = 0.8f;
  const float magnitude = std::abs(x);
  if (magnitude <= KNEE) return x;
  const float shaped = KNEE + (1.0f - KNEE) * std::tanh((magnitude - KNEE) / (1.0f - KNEE));
  return std::copysign(shaped, x);
}

// Per-sample factor of an exponential glide from `from` to `to` over `samples` samples.
double GlideStep(float from, float to, int64_t samples) {
  if (to <= 0.0f || from <= 0.0f || samples <= 0) return 1.0;
  return std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(samples));
}

}  // namespace

float Oscillate(Waveform wave, float phase) {
  const float p = Fraction(phase);
  switch (wave) {
    case Waveform::Sine: {
      const auto& table = SineTable();
      const float position = p * SINE_TABLE_SIZE;
      const int index = std::min(static_cast<int>(position), SINE_TABLE_SIZE - 1);
      const float t = position - static_cast<float>(index);
      return table[index] + (table[index + 1] - table[index]) * t;
    }
    case Waveform::Triangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Waveform::Square:
      return p < 0.5f ? 1.0f : -1.0f;
  }
  return 0.0f;
}

float Envelope::Level(float time, float held) const {
  if (time < 0.0f) return 0.0f;
  const float t = std::min(time, held);
  float level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  if (time <= held) return level;
  if (release <= 0.0f) return 0.0f;
  return level * std::max(0.0f, 1.0f - (time - held) / release);
}

SynthBuffer::SynthBuffer(int sampleRate, float seconds, bool loop) : sampleRate_(sampleRate), loop_(loop) {
  if (sampleRate_ <= 0 || !(seconds > 0.0f)) {
    log::Error("synth: buffer of {} s at {} Hz is empty", seconds, sampleRate);
    sampleRate_ = std::max(sampleRate_, 1);
    return;
  }
  mix_.assign(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate_))), 0.0f);
}

int64_t SynthBuffer::Slot(int64_t first, int64_t offset) const {
  const auto size = static_cast<int64_t>(mix_.size());
  const int64_t index = first + offset;
  if (index < size) return index;
  return loop_ ? index % size : -1;
}

void SynthBuffer::AddTone(const Tone& tone) {
  if (mix_.empty()) return;
  const float rate = static_cast<float>(sampleRate_);
  const int64_t first = std::lround(std::max(tone.start, 0.0f) * rate);
  const int64_t heldSamples = std::lround(tone.held * rate);
  const int64_t count = std::lround((tone.held + tone.envelope.release) * rate);
  const double glide = GlideStep(tone.frequency, tone.frequencyEnd, heldSamples);
  double frequency = tone.frequency;
  double phase = 0.0;
  for (int64_t n = 0; n < count; ++n) {
    const int64_t slot = Slot(first, n);
    if (slot < 0) break;
    const float time = static_cast<float>(n) / rate;
    mix_[slot] += tone.amplitude * tone.envelope.Level(time, tone.held) * Oscillate(tone.wave, static_cast<float>(phase));
    phase += frequency / rate;
    if (phase >= 1.0) phase -= 1.0;
    if (n < heldSamples) frequency *= glide;
  }
}

void SynthBuffer::AddNoise(const NoiseBurst& noise) {
  if (mix_.empty()) return;
  const float rate = static_cast<float>(sampleRate_);
  const int64_t first = std::lround(std::max(noise.start, 0.0f) * rate);
  const int64_t heldSamples = std::lround(noise.held * rate);
  const int64_t count = std::lround((noise.held + noise.envelope.release) * rate);
  const double sweep = GlideStep(noise.cutoffHz, noise.cutoffEndHz, heldSamples);
  double cutoff = noise.cutoffHz;
  float filtered = 0.0f;
  for (int64_t n = 0; n < count; ++n) {
    const int64_t slot = Slot(first, n);
    if (slot < 0) break;
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    const float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
    if (cutoff > 0.0) {
      const float alpha = 1.0f - std::exp(-TWO_PI * static_cast<float>(cutoff) / rate);
      filtered += alpha * (white - filtered);
    } else {
      filtered = white;
    }
    const float time = static_cast<float>(n) / rate;
    mix_[slot] += noise.amplitude * noise.envelope.Level(time, noise.held) * filtered;
    if (n < heldSamples) cutoff *= sweep;
  }
}

AudioClip SynthBuffer::ToClip(std::string name, float gain) const {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate_;
  clip.samples.resize(mix_.size());
  std::transform(mix_.begin(), mix_.end(), clip.samples.begin(), [gain](float value) {
    return static_cast<int16_t>(std::lround(SoftSaturate(value * gain) * 32767.0f));
  });
  return clip;
}

float NoteFrequency(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace engine
